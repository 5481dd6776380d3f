#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

namespace quorvel {

// The menu bar: File → Back Up Now, Restore from Backup…, Quit (Ctrl+Q), the Edit menu and
// Help → About. Call once the application is
// registered (in "activate"), before the window is created.
void install_app_menu(GtkApplication* app);

// The File menu's backup actions on `window`, carried out by the page in `view`.
void add_page_actions(GtkApplicationWindow* window, WebKitWebView* view);

// The Edit menu's actions on `window`, carried out by the page in `view` as if the user
// had pressed the keys in it.
void add_edit_actions(GtkApplicationWindow* window, WebKitWebView* view);

}  // namespace quorvel
