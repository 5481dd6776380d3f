// The desktop program's host services for real: URLs handed to GIO's default handler (a
// throw-away mailto: handler registered in a private XDG home records what it is given),
// and slow work run off the main thread with its answer delivered on the main thread.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "bridge/bridge.hpp"
#include "host/gtk/desktop_services.hpp"
#include "result/call_errors.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

namespace fs = std::filesystem;
using testing::text_of;

fs::path xdg_home;  // set up in main, before GLib reads the XDG variables

fs::path opened_log() { return xdg_home / "opened.txt"; }

void write_file(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A desktop entry for mailto: whose program appends the URL it gets to opened.txt.
void register_mailto_recorder() {
  const fs::path recorder = xdg_home / "record-url.sh";
  write_file(recorder, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened_log().string() + "'\n");
  fs::permissions(recorder, fs::perms::owner_all);
  write_file(xdg_home / "data/applications/record-url.desktop",
             "[Desktop Entry]\nType=Application\nName=Record URL\nExec=" + recorder.string() +
                 " %u\nMimeType=x-scheme-handler/mailto;\nNoDisplay=true\n");
  write_file(xdg_home / "config/mimeapps.list",
             "[Default Applications]\nx-scheme-handler/mailto=record-url.desktop\n");
}

std::string read_opened() {
  std::ifstream in(opened_log());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Spins the main loop until the call is answered (at most 10 s).
CallResult await(const std::function<void(const Completion&)>& start) {
  std::optional<CallResult> answer;
  start([&answer](CallResult result) { answer.emplace(std::move(result)); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!answer && std::chrono::steady_clock::now() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!answer) {
    return Error{"no answer within 10 s"};
  }
  return *answer;
}

CallResult open_through_bridge(const std::string& args_json) {
  DesktopServices services;
  Bridge bridge(services);
  return await([&](const Completion& done) { bridge.call("host.open_url", args_json, done); });
}

// The handler runs as its own process: wait until it has written what it was given.
std::string await_opened(std::size_t lines) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string text = read_opened();
  while (std::count(text.begin(), text.end(), '\n') < static_cast<long>(lines) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    text = read_opened();
  }
  return text;
}

class OpenerTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::remove(opened_log()); }
};

TEST_F(OpenerTest, HandsAMailtoUrlToTheDefaultMailHandler) {
  const std::string url =
      "mailto:ann.lee@example.com?subject=Visit%20on%20Monday&body=Hello%20Dr.%20Lee";
  const CallResult outcome = open_through_bridge(R"({"path":")" + url + R"("})");
  ASSERT_TRUE(outcome.has_value()) << text_of(outcome);
  EXPECT_EQ(text_of(outcome), "null");
  EXPECT_EQ(await_opened(1), url + "\n");
}

TEST_F(OpenerTest, RefusesUrlsOutsideThePatternAndOpensNothing) {
  for (const char* args :
       {R"({"path":"mailto:"})", R"({"path":"mailto:a"})", R"({"path":"mailto: ann@example.com"})",
        R"({"path":"file:///etc/passwd"})",
        R"({"path":"mailto:ann@example.com","with":"/bin/sh"})"}) {
    const CallResult outcome = open_through_bridge(args);
    EXPECT_FALSE(outcome.has_value()) << args;
    EXPECT_FALSE(text_of(outcome).empty()) << args;
  }
  // An accepted URL afterwards is the only thing the handler ever saw.
  ASSERT_TRUE(open_through_bridge(R"({"path":"mailto:bo@example.com"})").has_value());
  EXPECT_EQ(await_opened(1), "mailto:bo@example.com\n");
}

TEST_F(OpenerTest, AnAllowedUrlWithoutHandlerFailsWithGiosDescription) {
  const CallResult outcome = open_through_bridge(R"({"path":"tel:5551234567"})");
  EXPECT_FALSE(outcome.has_value());
  const std::string prefix = call_errors::open_failed("");
  EXPECT_TRUE(text_of(outcome).starts_with(prefix)) << text_of(outcome);
  EXPECT_GT(text_of(outcome).size(), prefix.size());
}

TEST(BackgroundWorkTest, RunsOffTheMainThreadAndAnswersOnIt) {
  DesktopServices services;
  const std::thread::id main_thread = std::this_thread::get_id();
  std::thread::id work_thread;
  std::thread::id answer_thread;
  const CallResult outcome = await([&](const Completion& done) {
    services.run_in_background(
        [&work_thread] {
          work_thread = std::this_thread::get_id();
          return CallResult(R"({"sheets":[]})");
        },
        [&answer_thread, done](CallResult answer) {
          answer_thread = std::this_thread::get_id();
          done(std::move(answer));
        });
  });
  EXPECT_TRUE(outcome.has_value());
  EXPECT_EQ(text_of(outcome), R"({"sheets":[]})");
  EXPECT_NE(work_thread, main_thread);
  EXPECT_EQ(answer_thread, main_thread);
}

TEST(BackgroundWorkTest, AnExceptionInTheWorkBecomesAnErrorAnswer) {
  DesktopServices services;
  const CallResult outcome = await([&](const Completion& done) {
    services.run_in_background([]() -> CallResult { throw std::runtime_error("zip bomb"); }, done);
  });
  EXPECT_FALSE(outcome.has_value());
  EXPECT_NE(text_of(outcome).find("zip bomb"), std::string::npos) << text_of(outcome);
}

}  // namespace
}  // namespace quorvel

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const quorvel::testing::ScratchFolder home;
  quorvel::xdg_home = home.path();
  // Only the handler registered here may be found: no system applications, no session.
  setenv("XDG_DATA_HOME", (quorvel::xdg_home / "data").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (quorvel::xdg_home / "config").c_str(), 1);
  setenv("XDG_DATA_DIRS", (quorvel::xdg_home / "none").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", (quorvel::xdg_home / "none").c_str(), 1);
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  quorvel::register_mailto_recorder();
  return RUN_ALL_TESTS();
}
