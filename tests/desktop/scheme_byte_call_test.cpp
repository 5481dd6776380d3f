// A file's bytes posted by the embedded page to its own scheme, in a real web view: a real
// workbook reaches the reader as it is and the page gets the reader's own answer (the same
// as through the Base64 script message); anything else is refused with a status and a text
// that says why, as the dev host refuses it.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bridge/bridge.hpp"
#include "host/gtk/app_context.hpp"
#include "host/gtk/app_scheme.hpp"
#include "host/gtk/desktop_services.hpp"
#include "host/gtk/script_bridge.hpp"
#include "lib/startup.hpp"
#include "tests/support/case_label.hpp"
#include "tests/support/scratch_folder.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {
namespace {

// Small, so that a body one byte longer is cheap to send.
constexpr std::uint64_t kBodyLimit = 64U << 10;
// The one content type these tests send as a file's bytes; the NotSentAsBytes case sends
// application/json to the same command and expects 415.
constexpr const char* kBytes = "application/octet-stream";

// Runs the default main context, on which WebKit delivers its callbacks, until `done` holds or 60
// s have passed. Each iteration blocks until a source is ready, so the deadline is looked at only
// between events. The last call to `done` decides the result, so a condition met by the final
// iteration still counts.
bool spin_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, TRUE);
  }
  return done();
}

// Reads the fixture in binary mode through stream-buffer iterators, which skip no whitespace, so
// the bytes stay exact. A file that can't be opened gives an empty string rather than an error, so
// callers have to notice that themselves.
std::string sample_workbook() {
  std::ifstream file(QUORVEL_FIXTURES_DIR "/sample-workbook.xlsx", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string base64(const std::string& bytes) {
  // GLib allocates the text, so it is copied into a std::string and then released with g_free.
  gchar* text = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string encoded(text);
  g_free(text);
  return encoded;
}

// Runs `body` (an async function of the page taking `arguments`, answering JSON text) and
// returns what it answered, parsed.
nlohmann::json call_in_page(WebKitWebView* view, const char* body, GVariant* arguments) {
  std::string answer;
  bool settled = false;
  // The completion callback is a plain C function pointer and can't capture, so it reaches these
  // two locals through the user-data pointer. They live on this stack frame, which is why the
  // function spins the main loop below instead of returning at once.
  struct Outcome {
    std::string* answer;
    bool* settled;
  } outcome{&answer, &settled};
  // `body` runs as an async function in the page's own script world, and each entry of `arguments`
  // is a variable in it. The callback comes only once the promise that function returns has
  // settled.
  webkit_web_view_call_async_javascript_function(
      view, body, -1, arguments, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        GError* error = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &error);
        // A null value means the script threw or its promise was rejected, and `error` is set. The
        // message is wrapped as a JSON object so that the parse at the end still works and the
        // failing test prints the reason.
        if (value == nullptr) {
          *out->answer = nlohmann::json({{"script error", error->message}}).dump();
          g_error_free(error);
        } else {
          gchar* text = jsc_value_to_string(value);
          *out->answer = text;
          g_free(text);
          g_object_unref(value);
        }
        *out->settled = true;
      },
      &outcome);
  // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. After
  // a timeout the answer is empty, and "null" is parsed in its place since the parser throws on
  // empty text.
  EXPECT_TRUE(spin_until([&] { return settled; }));
  return nlohmann::json::parse(answer.empty() ? "null" : answer);
}

// What the page's transport does: the bytes as an ArrayBuffer, posted to the page's own
// origin.
constexpr const char* kFetch = R"js(
  const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
  const response = await fetch(path, {
    method,
    headers: { "Content-Type": contentType },
    body: method === "GET" ? undefined : bytes.buffer,
  });
  return JSON.stringify({
    status: response.status,
    type: response.headers.get("Content-Type"),
    text: await response.text(),
  });
)js";

// Packs the request into a string-keyed dictionary whose keys must match the variable names used
// in kFetch. The bytes travel to the page as Base64 because a GVariant string must be valid UTF-8
// without NUL bytes, which a workbook is not; kFetch decodes them, so the request itself carries
// the raw bytes.
nlohmann::json fetch_in_page(WebKitWebView* view, const char* method, const std::string& path,
                             const char* content_type, const std::string& bytes) {
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "method", "s", method);
  g_variant_dict_insert(&arguments, "path", "s", path.c_str());
  g_variant_dict_insert(&arguments, "contentType", "s", content_type);
  g_variant_dict_insert(&arguments, "data", "s", base64(bytes).c_str());
  return call_in_page(view, kFetch, g_variant_dict_end(&arguments));
}

// A bridge on a real database and the app scheme, registered once for the process (WebKit
// takes a scheme once per context); kept until the process ends, as the scheme refers to them.
struct SchemeHost {
  // A constructor can't use ASSERT, so a failure is recorded with ADD_FAILURE and construction
  // stops early. `context` then stays null, which SetUp checks before it touches anything else.
  SchemeHost() {
    Result<std::unique_ptr<DbState>> opened = open_database_file(folder.path() / "quorvel.db");
    if (!opened) {
      ADD_FAILURE() << opened.error().message;
      return;
    }
    state = std::move(*opened);
    bridge.set_state(state.get());
    Result<AppContext> built = build_app_context();
    if (!built) {
      ADD_FAILURE() << built.error().message;
      return;
    }
    // Moved to the heap before registering, so that the assets handed to the scheme are those of
    // the lasting member and not of the local result.
    context = std::make_unique<AppContext>(std::move(*built));
    register_app_scheme(webkit_web_context_get_default(), context->assets, bridge, kBodyLimit);
  }

  // Declaration order matters: `bridge` is built from `services`, so `services` has to come first.
  testing::ScratchFolder folder;
  std::unique_ptr<DbState> state;
  DesktopServices services;
  Bridge bridge{services};
  std::unique_ptr<AppContext> context;
};

// Built on the first call and never deleted, so the tests share one database and one registration.
// A failed construction isn't retried: later tests get the same host with its null context.
SchemeHost& scheme_host() {
  static auto* host = new SchemeHost();
  return *host;
}

// The page's one web view on the embedded interface, its calls served by the host's bridge.
class SchemeByteCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SchemeHost& host = scheme_host();
    ASSERT_NE(host.context, nullptr);
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    connect_script_bridge(content, host.bridge);
    // The content manager can only be given to a web view at construction, hence g_object_new. The
    // view keeps its own reference, so the one made here is dropped right after.
    view_ = WEBKIT_WEB_VIEW(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    g_object_unref(content);
    window_ = gtk_window_new();
    gtk_window_set_child(GTK_WINDOW(window_), GTK_WIDGET(view_));
    gtk_window_present(GTK_WINDOW(window_));
    webkit_web_view_load_uri(view_, host.context->window.page_uri.c_str());
    // The test's script must run in the loaded page: its relative paths and its origin come from
    // that page's address.
    ASSERT_TRUE(spin_until([&] { return !webkit_web_view_is_loading(view_); }));
  }

  void TearDown() override { gtk_window_destroy(GTK_WINDOW(window_)); }

  WebKitWebView* view_ = nullptr;
  GtkWidget* window_ = nullptr;
};

TEST_F(SchemeByteCallTest, AWorkbookPostedAsBytesGetsTheReadersOwnAnswer) {
  const std::string workbook = sample_workbook();
  ASSERT_FALSE(workbook.empty());
  // The expected text comes from calling the reader directly, so the test compares two routes to
  // one result and holds no copy of the workbook's content.
  const Result<std::string> in_process = read_workbook(workbook);
  ASSERT_TRUE(in_process) << in_process.error().message;

  const nlohmann::json answer =
      fetch_in_page(view_, "POST", "/invoke-bytes/host.read_workbook", kBytes, workbook);
  EXPECT_EQ(answer.value("status", 0), 200) << answer;
  EXPECT_EQ(answer["type"], "application/json; charset=utf-8") << answer;
  EXPECT_EQ(answer.value("text", ""), *in_process);
}

// The message's `args` is itself JSON text, so the workbook is nested as Base64 inside it. The
// promise resolves with JSON text, which the script stringifies once more; parsing removes only
// that outer layer, leaving a string to compare with the reader's output.
TEST_F(SchemeByteCallTest, TheBase64ScriptMessageStillGetsTheSameAnswer) {
  const std::string workbook = sample_workbook();
  const Result<std::string> in_process = read_workbook(workbook);
  ASSERT_TRUE(in_process) << in_process.error().message;
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "data", "s", base64(workbook).c_str());
  const nlohmann::json answer = call_in_page(view_, R"js(
    return JSON.stringify(await window.webkit.messageHandlers.quorvel.postMessage({
      name: "host.read_workbook", args: JSON.stringify({ data }) }));
  )js",
                                             g_variant_dict_end(&arguments));
  ASSERT_TRUE(answer.is_string()) << answer;
  EXPECT_EQ(answer.get<std::string>(), *in_process);
}

// One request and the refusal it must get: `says` is looked for as a substring of the reason, so
// wording around it may change.
struct RefusedCase {
  const char* label;
  const char* method;
  const char* path;
  const char* content_type;
  std::string body;
  int status;
  const char* says;
};

class SchemeByteCallRefusalTest : public SchemeByteCallTest,
                                  public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SchemeByteCallRefusalTest, IsRefusedWithAStatusAndAReason) {
  const RefusedCase& refused = GetParam();
  const nlohmann::json answer =
      fetch_in_page(view_, refused.method, refused.path, refused.content_type, refused.body);
  EXPECT_EQ(answer.value("status", 0), refused.status) << answer;
  // The refusal's body is expected to be a JSON string, not bare text. The assertion guards the
  // line after it, where get<std::string>() would throw on another type.
  const nlohmann::json reason = nlohmann::json::parse(answer.value("text", "null"));
  ASSERT_TRUE(reason.is_string()) << answer;
  EXPECT_NE(reason.get<std::string>().find(refused.says), std::string::npos) << reason;
}

// AnEscapedName shows that the name is percent-decoded before it is looked up: %5F is an
// underscore, so the reason names `get_stats`. TooLarge sends 65537 bytes, one more than
// kBodyLimit (64 << 10 = 65536), and the reason quotes the limit, so changing the constant means
// changing that text too.
INSTANTIATE_TEST_SUITE_P(
    Refusals, SchemeByteCallRefusalTest,
    ::testing::Values(
        RefusedCase{"NotAPost", "GET", "/invoke-bytes/host.read_workbook", kBytes, "", 405,
                    "must be sent with POST"},
        RefusedCase{"ACommandThatTakesJson", "POST", "/invoke-bytes/get_stats", kBytes,
                    "PK\x03\x04", 400, "command `get_stats` does not take a file's bytes"},
        RefusedCase{"AnotherHostService", "POST", "/invoke-bytes/host.open_url", kBytes,
                    "PK\x03\x04", 400, "command `host.open_url` does not take a file's bytes"},
        RefusedCase{"AnEscapedName", "POST", "/invoke-bytes/get%5Fstats", kBytes, "x", 400,
                    "command `get_stats` does not take a file's bytes"},
        RefusedCase{"NotSentAsBytes", "POST", "/invoke-bytes/host.read_workbook",
                    "application/json", "{}", 415, "must be sent as application/octet-stream"},
        RefusedCase{"NoWorkbook", "POST", "/invoke-bytes/host.read_workbook", kBytes,
                    "not a workbook", 400, ""},
        RefusedCase{"TooLarge", "POST", "/invoke-bytes/host.read_workbook", kBytes,
                    std::string(kBodyLimit + 1, 'x'), 413, "larger than 65536 bytes"}),
    testing::CaseLabel{});

}  // namespace
}  // namespace quorvel
