// The embedded interface served under the app's scheme in a real web view, with the content
// policy both hosts send: the build's own script and style sheet run, a script or style the
// build did not ship does not.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/bridge.hpp"
#include "host/gtk/app_context.hpp"
#include "host/gtk/app_scheme.hpp"
#include "host/gtk/desktop_services.hpp"

namespace quorvel {
namespace {

gboolean record_title(WebKitWebView* view, GParamSpec* /*property*/, gpointer title) {
  const char* text = webkit_web_view_get_title(view);
  *static_cast<std::string*>(title) = text == nullptr ? "" : text;
  return FALSE;
}

// Waits for the page to show its frame, tries to add a script and a style of its own, and
// reports in the title what ran.
constexpr const char* kProbe = R"js((async () => {
  for (let i = 0; i < 400 && !document.querySelector("header"); i++) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  const findings = {
    mounted: document.querySelector("header") !== null,
    styled: getComputedStyle(document.body).backgroundColor !== "rgba(0, 0, 0, 0)",
  };
  const script = document.createElement("script");
  script.textContent = "window.injectedRan = true;";
  document.body.append(script);
  const style = document.createElement("style");
  style.textContent = "body { outline: 7px solid red; }";
  document.head.append(style);
  await new Promise((resolve) => setTimeout(resolve, 200));
  findings.script = window.injectedRan === true;
  findings.style = getComputedStyle(document.body).outlineWidth === "7px";
  document.title = JSON.stringify(findings);
})();)js";

bool spin_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  return done();
}

TEST(AppSchemeTest, TheEmbeddedPageRunsOnlyWhatTheBuildShipped) {
  auto built = build_app_context();
  ASSERT_TRUE(built) << built.error().message;
  const AppContext& context = *built;
  DesktopServices services;
  Bridge bridge(services);
  register_app_scheme(webkit_web_context_get_default(), context.assets, bridge);

  auto* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  GtkWidget* window = gtk_window_new();
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));
  std::string title;
  g_signal_connect(view, "notify::title", G_CALLBACK(record_title), &title);
  webkit_web_view_load_uri(view, context.window.page_uri.c_str());
  ASSERT_TRUE(spin_until([&] { return !webkit_web_view_is_loading(view); }));

  webkit_web_view_evaluate_javascript(view, kProbe, -1, nullptr, nullptr, nullptr, nullptr,
                                      nullptr);
  ASSERT_TRUE(spin_until([&] { return title.starts_with("{"); })) << title;
  EXPECT_EQ(
      nlohmann::json::parse(title),
      nlohmann::json({{"mounted", true}, {"styled", true}, {"script", false}, {"style", false}}));
  gtk_window_destroy(GTK_WINDOW(window));
}

}  // namespace
}  // namespace quorvel
