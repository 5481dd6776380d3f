#include "host/gtk/close_guard.hpp"

namespace quorvel {

namespace {

// Set on the window once the page has agreed, so that the close it then asks for goes ahead.
constexpr const char* kAgreedKey = "quorvel-close-agreed";
// Set while the page is asking the user, so that a second close request asks nothing more.
constexpr const char* kAskingKey = "quorvel-close-asking";

constexpr const char* kQuestion =
    "typeof window.quorvelMayClose !== 'function' || window.quorvelMayClose() === true";

void on_answer(GObject* view, GAsyncResult* result, gpointer data) {
  auto* window = GTK_WINDOW(data);
  GError* error = nullptr;
  JSCValue* answer =
      webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error);
  const bool agreed = answer == nullptr || jsc_value_to_boolean(answer) == TRUE;
  g_clear_error(&error);
  if (answer != nullptr) {
    g_object_unref(answer);
  }
  g_object_set_data(G_OBJECT(window), kAskingKey, nullptr);
  if (agreed) {
    g_object_set_data(G_OBJECT(window), kAgreedKey, GINT_TO_POINTER(1));
    gtk_window_close(window);
  }
  g_object_unref(window);
}

gboolean on_close_request(GtkWindow* window, gpointer view) {
  if (g_object_get_data(G_OBJECT(window), kAgreedKey) != nullptr) {
    return FALSE;
  }
  if (g_object_get_data(G_OBJECT(window), kAskingKey) == nullptr) {
    g_object_set_data(G_OBJECT(window), kAskingKey, GINT_TO_POINTER(1));
    webkit_web_view_evaluate_javascript(WEBKIT_WEB_VIEW(view), kQuestion, -1, nullptr, nullptr,
                                        nullptr, on_answer, g_object_ref(window));
  }
  return TRUE;
}

}  // namespace

void guard_window_close(GtkWindow* window, WebKitWebView* view) {
  g_signal_connect(window, "close-request", G_CALLBACK(on_close_request), view);
}

}  // namespace quorvel
