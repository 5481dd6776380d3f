#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "bridge/bridge.hpp"
#include "commands/db_state.hpp"
#include "host/gtk/app_context.hpp"
#include "host/gtk/desktop_services.hpp"

namespace quorvel::bench {

using Clock = std::chrono::steady_clock;

// The desktop program's window as the program builds it (app scheme, script bridge, desktop
// services, embedded interface) on a database file, in this process, which stands in for the
// program's UI process: only the start-up is the benchmark's own. Needs a display.
class DesktopPage {
 public:
  // Opens `database` (initialised as the program does), shows the window and waits until the
  // page has shown its frame and answered its first calls. Ends the process on a failure.
  explicit DesktopPage(const std::filesystem::path& database);
  DesktopPage(const DesktopPage&) = delete;
  DesktopPage& operator=(const DesktopPage&) = delete;
  ~DesktopPage();

  // Runs `body` as an async function in the page and returns its answer as text ("" for
  // undefined); ends the process when the script fails.
  std::string run_script(const std::string& body);

  // Waits until every call the page has made is answered and none came for a moment.
  void wait_for_calls();

  // The next file chooser the page opens is answered with `file`, as a person choosing it;
  // `chosen` is set to that moment.
  void choose_next_file(const std::filesystem::path& file, Clock::time_point* chosen);

  // Waits until the page's title becomes `title` after the file was chosen and returns when
  // it did.
  Clock::time_point wait_for_title(const std::string& title);

  // When the program last logged `event`: "call <name>" or "answered <name>".
  [[nodiscard]] Clock::time_point last_logged(const std::string& event) const;

 private:
  static void on_log(const gchar* domain, GLogLevelFlags level, const gchar* message,
                     gpointer page);
  static gboolean on_file_chooser(WebKitWebView* view, WebKitFileChooserRequest* request,
                                  gpointer page);
  static void on_title(WebKitWebView* view, GParamSpec* property, gpointer page);

  std::unique_ptr<DbState> state_;
  DesktopServices services_;
  Bridge bridge_{services_};
  std::unique_ptr<AppContext> context_;
  GtkApplication* app_ = nullptr;
  GtkWindow* window_ = nullptr;
  WebKitWebView* view_ = nullptr;

  int calls_made_ = 0;
  int calls_answered_ = 0;
  Clock::time_point last_call_event_ = Clock::now();
  std::map<std::string, Clock::time_point, std::less<>> logged_;
  std::filesystem::path next_file_;
  Clock::time_point* chosen_ = nullptr;
  std::string title_;
  Clock::time_point title_changed_;
};

// Spins the main loop until `done` or `seconds` have passed; ends the process on the timeout,
// naming `what`.
void spin_until(const std::function<bool()>& done, int seconds, const char* what);

}  // namespace quorvel::bench
