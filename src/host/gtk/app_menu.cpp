#include "host/gtk/app_menu.hpp"

#include <array>
#include <string>
#include <string_view>

#include "host/gtk/about_dialog.hpp"
#include "host/gtk/select_all.hpp"

namespace quorvel {

namespace {

// One Edit menu entry. `name` lacks the "win." prefix, which is added where menus and shortcuts
// refer to it; the underscore in `label` marks the mnemonic letter.
struct EditAction {
  const char* name;
  const char* label;
  const char* command;
  const char* accelerator;
};

constexpr std::array<EditAction, 6> kEditActions{{
    {"undo", "_Undo", WEBKIT_EDITING_COMMAND_UNDO, "<Control>z"},
    {"redo", "_Redo", WEBKIT_EDITING_COMMAND_REDO, "<Control><Shift>z"},
    {"cut", "Cu_t", WEBKIT_EDITING_COMMAND_CUT, "<Control>x"},
    {"copy", "_Copy", WEBKIT_EDITING_COMMAND_COPY, "<Control>c"},
    {"paste", "_Paste", WEBKIT_EDITING_COMMAND_PASTE, "<Control>v"},
    {"select-all", "Select _All", WEBKIT_EDITING_COMMAND_SELECT_ALL, "<Control>a"},
}};

// File menu items that the page carries out: the host tells it which one was chosen with a
// window event, as the page's own buttons do the same things in a browser.
struct PageAction {
  const char* name;
  const char* label;
};

constexpr std::array<PageAction, 5> kPageActions{{
    {"your-details", "_Your Details…"},
    {"back-up-now", "_Back Up Now"},
    {"restore-backup", "_Restore from Backup…"},
    {"recently-deleted", "Recently _Deleted…"},
    {"find-duplicates", "_Find Duplicates…"},
}};

// Where each group of the File menu's page items ends: the user's details, the backups, the
// deleted records and the duplicates.
constexpr std::array<std::size_t, 3> kPageSectionEnds{1, 3, 5};

constexpr const char* kPageEventKey = "quorvel-page-event";

// Where each group of the Edit menu ends: undo/redo, the clipboard, select all.
constexpr std::array<std::size_t, 3> kEditSectionEnds{2, 5, 6};

constexpr const char* kCommandKey = "quorvel-editing-command";

// Quitting closes the program's windows as their close buttons do, so that each asks first
// what its own close asks; the program ends with its last window.
void quit(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer app) {
  GList* windows = g_list_copy(gtk_application_get_windows(GTK_APPLICATION(app)));
  for (GList* window = windows; window != nullptr; window = window->next) {
    gtk_window_close(GTK_WINDOW(window->data));
  }
  g_list_free(windows);
}

void show_about(GSimpleAction* /*action*/, GVariant* /*parameter*/, gpointer app) {
  // May be null when no window is active; the dialog then opens without a parent.
  GtkWindow* parent = gtk_application_get_active_window(GTK_APPLICATION(app));
  gtk_window_present(create_about_dialog(parent));
}

void run_editing_command(GSimpleAction* action, GVariant* /*parameter*/, gpointer view) {
  const auto* command = static_cast<const char*>(g_object_get_data(G_OBJECT(action), kCommandKey));
  if (std::string_view(command) == WEBKIT_EDITING_COMMAND_SELECT_ALL) {
    select_all_in_field(WEBKIT_WEB_VIEW(view));
  } else {
    webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view), command);
  }
  // Outside a text field, Undo (and its Ctrl+Z, which the menu takes before the page sees it)
  // is the page's own: the Undo of the change it last told of.
  if (std::string_view(command) == WEBKIT_EDITING_COMMAND_UNDO) {
    webkit_web_view_evaluate_javascript(
        WEBKIT_WEB_VIEW(view),
        "window.dispatchEvent(new CustomEvent('quorvel-menu', {detail: 'undo'}));", -1, nullptr,
        nullptr, nullptr, nullptr, nullptr);
  }
  // Chosen from the menu bar, the action leaves the keyboard with the menu bar; the user's
  // next keys belong to the page they just edited.
  gtk_widget_grab_focus(GTK_WIDGET(view));
}

void tell_page(GSimpleAction* action, GVariant* /*parameter*/, gpointer view) {
  const auto* script = static_cast<const char*>(g_object_get_data(G_OBJECT(action), kPageEventKey));
  // The length -1 means the script ends at its null byte. No callback is given, so the script's
  // result is not looked at.
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), script, -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  gtk_widget_grab_focus(GTK_WIDGET(view));
}

// Appends `items` as window actions in sections, each ending at the next of `ends`.
template <typename Item, std::size_t N, std::size_t S>
void append_sections(GMenu* menu, const std::array<Item, N>& items,
                     const std::array<std::size_t, S>& ends) {
  std::size_t next = 0;
  for (std::size_t end : ends) {
    GMenu* section = g_menu_new();
    for (; next < end; ++next) {
      const std::string action = std::string("win.") + items.at(next).name;
      g_menu_append(section, items.at(next).label, action.c_str());
    }
    g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    g_object_unref(section);
  }
}

GMenu* file_menu() {
  GMenu* menu = g_menu_new();
  append_sections(menu, kPageActions, kPageSectionEnds);
  GMenu* quit = g_menu_new();
  g_menu_append(quit, "_Quit", "app.quit");
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(quit));
  g_object_unref(quit);
  return menu;
}

GMenu* edit_menu() {
  GMenu* menu = g_menu_new();
  append_sections(menu, kEditActions, kEditSectionEnds);
  return menu;
}

// The page's size; Ctrl with +, - or 0 as in a browser, on the keypad too.
struct ZoomAction {
  const char* name;
  const char* label;
  std::array<const char*, 4> accelerators;  // null-terminated
};

constexpr std::array<ZoomAction, 3> kZoomActions{{
    {"zoom-in", "Zoom _In", {"<Control>plus", "<Control>equal", "<Control>KP_Add", nullptr}},
    {"zoom-out", "Zoom _Out", {"<Control>minus", "<Control>KP_Subtract", nullptr, nullptr}},
    {"zoom-reset", "_Reset Zoom", {"<Control>0", "<Control>KP_0", nullptr, nullptr}},
}};

constexpr std::array<std::size_t, 1> kZoomSectionEnds{3};

GMenu* view_menu() {
  GMenu* menu = g_menu_new();
  append_sections(menu, kZoomActions, kZoomSectionEnds);
  return menu;
}

GMenu* help_menu() {
  GMenu* menu = g_menu_new();
  g_menu_append(menu, "_About Quorvel CRM", "app.about");
  return menu;
}

void add_app_action(GtkApplication* app, const char* name, GCallback activate) {
  GSimpleAction* action = g_simple_action_new(name, nullptr);
  g_signal_connect(action, "activate", activate, app);
  g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action));
  g_object_unref(action);
}

// Takes over the caller's reference to `menu`, so a newly built menu can be passed straight in.
void append_submenu(GMenu* bar, const char* label, GMenu* menu) {
  g_menu_append_submenu(bar, label, G_MENU_MODEL(menu));
  g_object_unref(menu);
}

void set_accelerator(GtkApplication* app, const std::string& action, const char* accelerator) {
  // GTK reads the list up to the null entry.
  const std::array<const char*, 2> accelerators{accelerator, nullptr};
  gtk_application_set_accels_for_action(app, action.c_str(), accelerators.data());
}

}  // namespace

void install_app_menu(GtkApplication* app) {
  add_app_action(app, "quit", G_CALLBACK(quit));
  add_app_action(app, "about", G_CALLBACK(show_about));
  set_accelerator(app, "app.quit", "<Control>q");
  for (const EditAction& edit : kEditActions) {
    set_accelerator(app, std::string("win.") + edit.name, edit.accelerator);
  }
  for (const ZoomAction& zoom : kZoomActions) {
    gtk_application_set_accels_for_action(app, (std::string("win.") + zoom.name).c_str(),
                                          zoom.accelerators.data());
  }

  GMenu* bar = g_menu_new();
  append_submenu(bar, "_File", file_menu());
  append_submenu(bar, "_Edit", edit_menu());
  append_submenu(bar, "_View", view_menu());
  append_submenu(bar, "_Help", help_menu());
  gtk_application_set_menubar(app, G_MENU_MODEL(bar));
  g_object_unref(bar);
}

void add_page_actions(GtkApplicationWindow* window, WebKitWebView* view) {
  for (const PageAction& page_action : kPageActions) {
    GSimpleAction* action = g_simple_action_new(page_action.name, nullptr);
    // For "back-up-now" the event's detail is 'back-up-now'. The name goes between the quotes as
    // it is, so names in kPageActions must hold no quote or backslash.
    const std::string script = std::string(
                                   "window.dispatchEvent(new CustomEvent('quorvel-menu', "
                                   "{detail: '") +
                               page_action.name + "'}));";
    // The script is a local string, so the action gets its own copy, which g_free releases along
    // with the action.
    g_object_set_data_full(G_OBJECT(action), kPageEventKey, g_strdup(script.c_str()), g_free);
    g_signal_connect(action, "activate", G_CALLBACK(tell_page), view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
    g_object_unref(action);
  }
}

void add_edit_actions(GtkApplicationWindow* window, WebKitWebView* view) {
  for (const EditAction& edit : kEditActions) {
    GSimpleAction* action = g_simple_action_new(edit.name, nullptr);
    // Neither copied nor freed: the command is a string constant, and run_editing_command reads it
    // back as const.
    g_object_set_data(G_OBJECT(action), kCommandKey, const_cast<char*>(edit.command));
    g_signal_connect(action, "activate", G_CALLBACK(run_editing_command), view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
    g_object_unref(action);
  }
}

}  // namespace quorvel
