// The floor for the program's start: a bare GTK 4 window of the same size with a WebKitGTK
// web view loading a static page, a heading and a paragraph on the program's dark
// background, so that its first paint is seen on the screen. Prints "loaded" when the page has
// finished loading.
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdio>

namespace {

void on_load_changed(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer /*unused*/) {
  if (event != WEBKIT_LOAD_FINISHED) {
    return;
  }
  std::printf("loaded\n");
  std::fflush(stdout);
}

void on_activate(GtkApplication* app, gpointer /*unused*/) {
  GtkWidget* window = gtk_application_window_new(app);
  gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
  GtkWidget* view = webkit_web_view_new();
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), nullptr);
  gtk_window_set_child(GTK_WINDOW(window), view);
  gtk_window_present(GTK_WINDOW(window));
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view),
                            "<!doctype html><html><body style=\"background:#0e0f11;color:#e8eaf0\">"
                            "<h1>Contacts</h1><p>A static page.</p></body></html>",
                            nullptr);
}

}  // namespace

int main() {
  GtkApplication* app =
      gtk_application_new("com.quorvel.bench.barewebview", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(on_activate), nullptr);
  return g_application_run(G_APPLICATION(app), 0, nullptr);
}
