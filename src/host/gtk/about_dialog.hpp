#pragma once

#include <gtk/gtk.h>

namespace quorvel {

// The "About Quorvel CRM" window, modal over `parent` (may be null): the program's name,
// version, icon and licence, and where its database file lives so the user can find it
// for a backup. Closing it destroys it.
GtkWindow* create_about_dialog(GtkWindow* parent);

}  // namespace quorvel
