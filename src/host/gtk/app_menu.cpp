#include "host/gtk/app_menu.hpp"

#include <array>
#include <string>
#include <string_view>

#include "host/gtk/about_dialog.hpp"

namespace quorvel {

namespace {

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

constexpr std::array<PageAction, 4> kPageActions{{
    {"back-up-now", "_Back Up Now"},
    {"restore-backup", "_Restore from Backup…"},
    {"recently-deleted", "Recently _Deleted…"},
    {"find-duplicates", "Find _Duplicates…"},
}};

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
  GtkWindow* parent = gtk_application_get_active_window(GTK_APPLICATION(app));
  gtk_window_present(create_about_dialog(parent));
}

void run_editing_command(GSimpleAction* action, GVariant* /*parameter*/, gpointer view) {
  const auto* command = static_cast<const char*>(g_object_get_data(G_OBJECT(action), kCommandKey));
  webkit_web_view_execute_editing_command(WEBKIT_WEB_VIEW(view), command);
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
  webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), script, -1, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
  gtk_widget_grab_focus(GTK_WIDGET(view));
}

GMenu* file_menu() {
  GMenu* menu = g_menu_new();
  GMenu* data = g_menu_new();
  for (const PageAction& action : kPageActions) {
    g_menu_append(data, action.label, (std::string("win.") + action.name).c_str());
  }
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(data));
  g_object_unref(data);
  GMenu* quit = g_menu_new();
  g_menu_append(quit, "_Quit", "app.quit");
  g_menu_append_section(menu, nullptr, G_MENU_MODEL(quit));
  g_object_unref(quit);
  return menu;
}

GMenu* edit_menu() {
  GMenu* menu = g_menu_new();
  std::size_t next = 0;
  for (std::size_t end : kEditSectionEnds) {
    GMenu* section = g_menu_new();
    for (; next < end; ++next) {
      const std::string action = std::string("win.") + kEditActions.at(next).name;
      g_menu_append(section, kEditActions.at(next).label, action.c_str());
    }
    g_menu_append_section(menu, nullptr, G_MENU_MODEL(section));
    g_object_unref(section);
  }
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

void append_submenu(GMenu* bar, const char* label, GMenu* menu) {
  g_menu_append_submenu(bar, label, G_MENU_MODEL(menu));
  g_object_unref(menu);
}

void set_accelerator(GtkApplication* app, const std::string& action, const char* accelerator) {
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

  GMenu* bar = g_menu_new();
  append_submenu(bar, "_File", file_menu());
  append_submenu(bar, "_Edit", edit_menu());
  append_submenu(bar, "_Help", help_menu());
  gtk_application_set_menubar(app, G_MENU_MODEL(bar));
  g_object_unref(bar);
}

void add_page_actions(GtkApplicationWindow* window, WebKitWebView* view) {
  for (const PageAction& page_action : kPageActions) {
    GSimpleAction* action = g_simple_action_new(page_action.name, nullptr);
    const std::string script = std::string(
                                   "window.dispatchEvent(new CustomEvent('quorvel-menu', "
                                   "{detail: '") +
                               page_action.name + "'}));";
    g_object_set_data_full(G_OBJECT(action), kPageEventKey, g_strdup(script.c_str()), g_free);
    g_signal_connect(action, "activate", G_CALLBACK(tell_page), view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
    g_object_unref(action);
  }
}

void add_edit_actions(GtkApplicationWindow* window, WebKitWebView* view) {
  for (const EditAction& edit : kEditActions) {
    GSimpleAction* action = g_simple_action_new(edit.name, nullptr);
    g_object_set_data(G_OBJECT(action), kCommandKey, const_cast<char*>(edit.command));
    g_signal_connect(action, "activate", G_CALLBACK(run_editing_command), view);
    g_action_map_add_action(G_ACTION_MAP(window), G_ACTION(action));
    g_object_unref(action);
  }
}

}  // namespace quorvel
