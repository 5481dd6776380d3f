// A page under the app's scheme that tries to leave it: the guard refuses navigation to
// another scheme and every new window, and lets navigation inside the scheme through.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <string>
#include <vector>

#include "host/gtk/navigation_guard.hpp"

namespace quorvel {
namespace {

// Records the navigations the guard let through: connected after it, it only sees those
// the guard did not decide.
gboolean record_passed(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                       WebKitPolicyDecisionType type, gpointer passed) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return FALSE;
  }
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  static_cast<std::vector<std::string>*>(passed)->emplace_back(
      webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  return FALSE;
}

gboolean record_title(WebKitWebView* view, GParamSpec* /*property*/, gpointer title) {
  const char* text = webkit_web_view_get_title(view);
  *static_cast<std::string*>(title) = text == nullptr ? "" : text;
  return FALSE;
}

TEST(NavigationGuardTest, KeepsThePageInsideTheAppScheme) {
  GtkWidget* window = gtk_window_new();
  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));
  guard_navigation(view);
  std::vector<std::string> passed;
  g_signal_connect(view, "decide-policy", G_CALLBACK(record_passed), &passed);
  std::string title;
  g_signal_connect(view, "notify::title", G_CALLBACK(record_title), &title);

  // Each attempt runs after the previous one was decided; the page then reports "done".
  webkit_web_view_load_html(view, R"(<!doctype html><script>
    const steps = [
      () => { location.href = "https://example.com/elsewhere"; },
      () => { location.href = "file:///etc/passwd"; },
      () => { window.open("https://example.com/popup"); },
      () => { window.open("quorvel://app/index.html"); },
      () => { const link = document.createElement("a"); link.href = "mailto:ann@example.com";
              document.body.append(link); link.click(); },
      () => { location.href = "quorvel://app/index.html#inside"; },
      () => { document.title = "done"; },
    ];
    steps.forEach((step, i) => setTimeout(step, 100 * (i + 1)));
  </script>)",
                            "quorvel://app/index.html");

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (title != "done" && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  ASSERT_EQ(title, "done");
  EXPECT_EQ(passed, std::vector<std::string>(
                        {"quorvel://app/index.html", "quorvel://app/index.html#inside"}));
  EXPECT_STREQ(webkit_web_view_get_uri(view), "quorvel://app/index.html#inside");
  gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace quorvel
