/*
 * Runs the desktop window inside the benchmark's process and drives it without a user. The
 * constructor opens the database, wires the bridge to it, builds the window and waits for the page
 * to settle. After that, methods start work in the page and spin the GLib main loop, while the
 * static callbacks record log lines, title changes and file choosers in the members the waits
 * test. Failures end the process.
 */
#include "desktop_page.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "host/gtk/file_chooser.hpp"
#include "host/gtk/main_window.hpp"
#include "lib/startup.hpp"

namespace quorvel::bench {

namespace {

// Being noreturn, it lets callers use a result right after testing it. exit() does not unwind the
// stack, so a live DesktopPage is not destroyed.
[[noreturn]] void fail(const std::string& reason) {
  std::fprintf(stderr, "desktop page bench: %s\n", reason.c_str());
  std::exit(1);
}

// The page's frame is up once its header is.
constexpr const char* kFrameShown = R"js(
  for (let i = 0; i < 1200 && !document.querySelector("header"); i++) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return String(document.querySelector("header") !== null);
)js";

}  // namespace

// The callbacks that change what `done` reads are dispatched from this loop, on the calling
// thread. The condition is tested first, so one that already holds returns without handling an
// event.
void spin_until(const std::function<bool()>& done, int seconds, const char* what) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  while (!done()) {
    if (Clock::now() > deadline) {
      fail(std::string("timed out waiting for ") + what);
    }
    g_main_context_iteration(nullptr, TRUE);
  }
}

DesktopPage::DesktopPage(const std::filesystem::path& database) {
  Result<std::unique_ptr<DbState>> opened = open_database_file(database);
  if (!opened) {
    fail(opened.error().message);
  }
  state_ = std::move(*opened);
  // The bridge gets a plain pointer; state_ is declared before bridge_ and so is destroyed after
  // it.
  bridge_.set_state(state_.get());
  Result<AppContext> built = build_app_context();
  if (!built) {
    fail(built.error().message);
  }
  context_ = std::make_unique<AppContext>(std::move(*built));
  // The program logs each call and answer at debug level; counting them tells when the
  // page is idle.
  g_log_set_handler("quorvel", G_LOG_LEVEL_DEBUG, on_log, this);

  app_ = gtk_application_new("com.quorvel.bench.desktoppage", G_APPLICATION_NON_UNIQUE);
  GError* error = nullptr;
  // Registering starts the application up without g_application_run, so the benchmark keeps
  // control of the main loop.
  if (!g_application_register(G_APPLICATION(app_), nullptr, &error)) {
    fail(std::string("cannot start the application: ") + error->message);
  }
  window_ = create_main_window(app_, *context_, bridge_);
  view_ = WEBKIT_WEB_VIEW(gtk_window_get_child(window_));
  g_signal_connect(view_, "run-file-chooser", G_CALLBACK(on_file_chooser), this);
  g_signal_connect(view_, "notify::title", G_CALLBACK(on_title), this);
  // A script run before the page has loaded would be lost with the blank document it ran in.
  spin_until([&] { return !webkit_web_view_is_loading(view_); }, 120, "the page to load");
  if (run_script(kFrameShown) != "true") {
    fail("the page did not show its frame");
  }
  wait_for_calls();
}

// Runs before the members are destroyed, so the state, bridge and context still exist while the
// window goes. view_ is the window's child and needs no release of its own.
DesktopPage::~DesktopPage() {
  gtk_window_destroy(window_);
  g_object_unref(app_);
}

std::string DesktopPage::run_script(const std::string& body) {
  struct Outcome {
    bool settled = false;
    std::string answer;
    std::string error;
  } outcome;
  // The callback writes to `outcome` on this stack frame. That holds because the function does not
  // return until it has settled, and a timeout ends the process.
  webkit_web_view_call_async_javascript_function(
      view_, body.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* out = static_cast<Outcome*>(data);
        GError* failure = nullptr;
        JSCValue* value = webkit_web_view_call_async_javascript_function_finish(
            WEBKIT_WEB_VIEW(source), result, &failure);
        if (value == nullptr) {
          out->error = failure->message;
          g_error_free(failure);
        } else {
          // An undefined value leaves the answer as the empty string.
          if (!jsc_value_is_undefined(value)) {
            gchar* text = jsc_value_to_string(value);
            out->answer = text;
            g_free(text);
          }
          g_object_unref(value);
        }
        out->settled = true;
      },
      &outcome);
  spin_until([&] { return outcome.settled; }, 600, "a script in the page");
  if (!outcome.error.empty()) {
    fail("script failed: " + outcome.error);
  }
  return outcome.answer;
}

void DesktopPage::wait_for_calls() {
  const auto quiet = std::chrono::milliseconds(500);
  spin_until(
      [&] {
        // Without the first test a page that had not called yet would count as idle, with 0 of 0
        // answered. The quiet time catches calls that follow an answer: 3 of 3 answered 200 ms ago
        // still waits. The counters run from the start and are not reset.
        return calls_made_ > 0 && calls_answered_ >= calls_made_ &&
               Clock::now() - last_call_event_ > quiet;
      },
      600, "the page's calls");
}

// Only arms the answer, so it must precede the click that opens the chooser. `chosen` has to stay
// valid until then.
void DesktopPage::choose_next_file(const std::filesystem::path& file, Clock::time_point* chosen) {
  next_file_ = file;
  chosen_ = chosen;
}

Clock::time_point DesktopPage::last_logged(const std::string& event) const {
  const auto found = logged_.find(event);
  // An event not logged yet gives the clock's epoch, not an error.
  return found == logged_.end() ? Clock::time_point() : found->second;
}

Clock::time_point DesktopPage::wait_for_title(const std::string& title) {
  spin_until([&] { return title_ == title; }, 600, title.c_str());
  // The moment of the signal, not of this loop noticing it.
  return title_changed_;
}

void DesktopPage::on_log(const gchar* /*domain*/, GLogLevelFlags /*level*/, const gchar* message,
                         gpointer page) {
  auto* self = static_cast<DesktopPage*>(page);
  const std::string_view text(message);
  // The event is the first two words: "call host.read_workbook with 123 bytes".
  self->logged_[std::string(text.substr(0, text.find(' ', text.find(' ') + 1)))] = Clock::now();
  if (text.starts_with("call ")) {
    ++self->calls_made_;
  } else if (text.starts_with("answered ")) {
    ++self->calls_answered_;
  }
  // Any debug message in the domain restarts the quiet time, not just calls and answers.
  self->last_call_event_ = Clock::now();
}

gboolean DesktopPage::on_file_chooser(WebKitWebView* /*view*/, WebKitFileChooserRequest* request,
                                      gpointer page) {
  auto* self = static_cast<DesktopPage*>(page);
  if (self->chosen_ == nullptr) {
    fail("the page opened a file chooser the benchmark did not expect");
  }
  *self->chosen_ = Clock::now();
  // One arming serves one chooser; a second without a new choose_next_file() fails above.
  self->chosen_ = nullptr;
  // Whatever the title said until now belongs to an earlier round.
  self->title_.clear();
  // As the program's own chooser hands a picked file over, without its dialog.
  choose_files(request, {self->next_file_}, self->services_);
  // TRUE tells WebKit the request is handled, so it shows no dialog.
  return TRUE;
}

void DesktopPage::on_title(WebKitWebView* view, GParamSpec* /*property*/, gpointer page) {
  auto* self = static_cast<DesktopPage*>(page);
  self->title_changed_ = Clock::now();
  const char* title = webkit_web_view_get_title(view);
  self->title_ = title == nullptr ? "" : title;
}

}  // namespace quorvel::bench
