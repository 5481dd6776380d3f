#include "host/gtk/main_window.hpp"

#include <webkit/webkit.h>

#include <filesystem>

#include "host/gtk/app_menu.hpp"
#include "host/gtk/app_scheme.hpp"
#include "host/gtk/close_guard.hpp"
#include "host/gtk/navigation_guard.hpp"
#include "host/gtk/page_zoom.hpp"
#include "host/gtk/script_bridge.hpp"
#include "host/gtk/script_prompt.hpp"
#include "host/gtk/tooltip_guard.hpp"

namespace quorvel {

namespace {

WebKitWebView* create_web_view(const AppContext& context, Bridge& bridge) {
  register_app_scheme(webkit_web_context_get_default(), context.assets, bridge);
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  connect_script_bridge(content, bridge);
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  g_object_unref(content);
  guard_navigation(view);
  guard_tooltips(view);
  ask_page_questions_natively(view);
  // The minimum applies to the page's area, below the menu bar.
  gtk_widget_set_size_request(GTK_WIDGET(view), context.window.min_width,
                              context.window.min_height);
  return view;
}

}  // namespace

GtkWindow* create_main_window(GtkApplication* app, const AppContext& context, Bridge& bridge) {
  const WindowDefinition& definition = context.window;
  WebKitWebView* view = create_web_view(context, bridge);
  GtkWidget* window = gtk_application_window_new(app);
  // The page is dark: the menu bar and the rest of GTK's drawing follow it, so that the
  // window reads as one piece.
  g_object_set(gtk_widget_get_settings(window), "gtk-application-prefer-dark-theme", TRUE, nullptr);
  gtk_widget_set_name(window, definition.label.c_str());
  gtk_window_set_title(GTK_WINDOW(window), definition.title.c_str());
  gtk_window_set_default_size(GTK_WINDOW(window), definition.width, definition.height);
  gtk_window_set_icon_name(GTK_WINDOW(window), context.identity.identifier.c_str());
  gtk_application_window_set_show_menubar(GTK_APPLICATION_WINDOW(window), TRUE);
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  add_edit_actions(GTK_APPLICATION_WINDOW(window), view);
  add_page_actions(GTK_APPLICATION_WINDOW(window), view);
  add_zoom_actions(
      G_ACTION_MAP(window), view,
      std::filesystem::path(g_get_user_config_dir()) / context.identity.identifier / "view.ini");
  guard_window_close(GTK_WINDOW(window), view);
  gtk_window_present(GTK_WINDOW(window));
  webkit_web_view_load_uri(view, definition.page_uri.c_str());
  return GTK_WINDOW(window);
}

}  // namespace quorvel
