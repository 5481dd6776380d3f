// The page's side of the bridge in a real web view: what a call posts, what its promise
// resolves with (JSON text) or rejects with (an Error carrying the error string), and that
// malformed messages are refused without running anything.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/bridge.hpp"
#include "host/gtk/desktop_services.hpp"
#include "host/gtk/script_bridge.hpp"
#include "lib/startup.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

gboolean record_title(WebKitWebView* view, GParamSpec* /*property*/, gpointer title) {
  const char* text = webkit_web_view_get_title(view);
  *static_cast<std::string*>(title) = text == nullptr ? "" : text;
  return FALSE;
}

// Runs `script` (which ends by setting document.title to its findings as JSON) in a page
// whose calls go to `bridge`, and returns the findings.
nlohmann::json run_page(Bridge& bridge, const std::string& script) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  connect_script_bridge(content, bridge);
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
  g_object_unref(content);
  GtkWidget* window = gtk_window_new();
  gtk_window_set_child(GTK_WINDOW(window), GTK_WIDGET(view));
  gtk_window_present(GTK_WINDOW(window));
  std::string title;
  g_signal_connect(view, "notify::title", G_CALLBACK(record_title), &title);
  webkit_web_view_load_html(view, ("<!doctype html><script>" + script + "</script>").c_str(),
                            "quorvel://app/index.html");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (title.empty() && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  gtk_window_destroy(GTK_WINDOW(window));
  return nlohmann::json::parse(title.empty() ? "null" : title);
}

// Each message is posted as given; the page records how its promise settled: for a
// resolved one the type of the value and what it holds parsed as JSON (an array by its
// length, the title being short).
constexpr const char* kSettleAll = R"(
  const holds = (parsed) => (Array.isArray(parsed) ? parsed.length : parsed);
  const post = (message) => window.webkit.messageHandlers.quorvel.postMessage(message).then(
      (value) => ({ resolved: typeof value, holds: holds(JSON.parse(value)) }),
      (error) => ({ rejected: error instanceof Error ? error.message : "not an Error" }));
  Promise.all(MESSAGES.map(post)).then((outcomes) => { document.title = JSON.stringify(outcomes); });
)";

std::string settle_all(const std::string& messages) {
  std::string script = kSettleAll;
  script.replace(script.find("MESSAGES"), 8, messages);
  return script;
}

class ScriptBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<DbState>> opened = open_database_file(folder_.path() / "quorvel.db");
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    state_ = std::move(*opened);
  }

  testing::ScratchFolder folder_;
  std::unique_ptr<DbState> state_;
  DesktopServices services_;
  Bridge bridge_{services_};
};

TEST_F(ScriptBridgeTest, ResolvesWithTheResultAsJsonTextAndRejectsWithTheErrorString) {
  bridge_.set_state(state_.get());
  const nlohmann::json outcomes = run_page(bridge_, settle_all(R"([
      {name: "get_templates", args: "{}"},
      {name: "delete_contact", args: JSON.stringify({id: 12})},
      {name: "mark_emailed", args: JSON.stringify({id: 1, emailed: 1})},
      {name: "no_such_command", args: "{}"}])"));
  ASSERT_EQ(outcomes.size(), 4U) << outcomes;
  EXPECT_EQ(outcomes[0], nlohmann::json({{"resolved", "string"}, {"holds", 6}}));
  EXPECT_EQ(outcomes[1], nlohmann::json({{"resolved", "string"}, {"holds", nullptr}}));
  // The promise rejects with the bridge's own error text, word for word.
  EXPECT_EQ(outcomes[2], nlohmann::json({{"rejected",
                                          "invalid args `emailed` for command `mark_emailed`: "
                                          "invalid type: integer `1`, expected a boolean"}}));
  EXPECT_EQ(outcomes[3], nlohmann::json({{"rejected", "command `no_such_command` not found"}}));
}

// A large answer is made apart from the page's own context (so that its memory goes back
// soon); the page still gets all of it.
TEST_F(ScriptBridgeTest, ALargeAnswerArrivesWhole) {
  bridge_.set_state(state_.get());
  SQLite::Database database((folder_.path() / "quorvel.db").string(), SQLite::OPEN_READWRITE);
  database.exec(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
      "INSERT INTO practices (name, category) "
      "SELECT printf('Practice %05d with a name long enough to count', i), 'Clinic' FROM n;");
  const nlohmann::json outcomes =
      run_page(bridge_, settle_all(R"([{name: "get_practices", args: "{}"}])"));
  ASSERT_EQ(outcomes.size(), 1U) << outcomes;
  EXPECT_EQ(outcomes[0], nlohmann::json({{"resolved", "string"}, {"holds", 20000}}));
}

TEST_F(ScriptBridgeTest, RefusesMalformedMessagesAndCallsBeforeTheState) {
  const nlohmann::json outcomes = run_page(bridge_, settle_all(R"([
      "get_stats",
      {name: 5, args: "{}"},
      {name: "get_stats"},
      {name: "get_stats", args: {}},
      {name: "get_stats", args: "{}"}])"));
  ASSERT_EQ(outcomes.size(), 5U) << outcomes;
  for (int malformed = 0; malformed < 4; ++malformed) {
    EXPECT_EQ(
        outcomes[malformed],
        nlohmann::json({{"rejected", "malformed call: expected {name: string, args: JSON text}"}}))
        << malformed;
  }
  ASSERT_TRUE(outcomes[4].contains("rejected")) << outcomes[4];
  EXPECT_NE(outcomes[4]["rejected"].get<std::string>().find("state"), std::string::npos);
}

}  // namespace
}  // namespace quorvel
