#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace quorvel {

// Closing the window (its close button, the window manager, Ctrl+Q) asks the page first, so
// that an editor with unsaved changes asks the user, as Escape in it does; the window closes
// only when the page agrees. A page that cannot answer (still loading, or failed) lets it close.
void guard_window_close(GtkWindow* window, WebKitWebView* view);

}  // namespace quorvel
