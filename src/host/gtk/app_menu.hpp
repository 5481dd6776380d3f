#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace quorvel {

// The menu bar: File → Quit (Ctrl+Q), the Edit menu and Help → About. Call once the application is
// registered (in "activate"), before the window is created.
void install_app_menu(GtkApplication* app);

// The Edit menu's actions on `window`, carried out by the page in `view` as if the user
// had pressed the keys in it.
void add_edit_actions(GtkApplicationWindow* window, WebKitWebView* view);

}  // namespace quorvel
