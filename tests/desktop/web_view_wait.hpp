#pragma once
// Waiting on a real web view in the tests that build one: the page reports its state in its
// title, and the test runs GTK's main loop until the state it means has come.

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <string>

namespace quorvel::testing {

// Keeps the view's title in `title` (a std::string*) as it changes.
inline void keep_title(WebKitWebView* view, std::string* title) {
  g_signal_connect(view, "notify::title",
                   G_CALLBACK(+[](WebKitWebView* changed, GParamSpec*, gpointer data) {
                     const char* text = webkit_web_view_get_title(changed);
                     *static_cast<std::string*>(data) = text == nullptr ? "" : text;
                   }),
                   title);
}

// Runs the main loop until `done()` or 30 seconds have passed; answers `done()`.
template <typename Done>
bool run_until(Done&& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  return done();
}

}  // namespace quorvel::testing
