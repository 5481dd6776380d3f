// Start-up of the dev host: the database is opened as the desktop program opens it,
// with the same fatal messages and exit status.
#include <sys/stat.h>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/db/scratch_folder.hpp"
#include "tests/devhost/devhost_process.hpp"

namespace quorvel {
namespace {

using testing::DevHostProcess;
using testing::ScratchFolder;

constexpr int kStartupFailureStatus = 101;
constexpr const char* kAppDirName = "com.quorvel.quorvelcrm";

void write_file(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

TEST(DevHostStartup, DefaultDatabaseIsCreatedInTheUsersDataDirectory) {
  ScratchFolder folder;
  const auto data_home = folder.path() / "missing" / "parents";
  const mode_t mask = umask(0);
  umask(mask);

  DevHostProcess process({"--port", "0", "--no-launch", "--assets", folder.path().string()},
                         {{"XDG_DATA_HOME", data_home.string()}});
  const testing::RunningDevHost host = testing::parse_ready_line(process.read_ready_line());
  ASSERT_NE(host.port, 0);

  const auto data_dir = data_home / kAppDirName;
  EXPECT_TRUE(std::filesystem::is_regular_file(data_dir / "quorvel.db"));
  struct stat info {};
  ASSERT_EQ(stat(data_dir.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777U, 0777U & ~mask);

  httplib::Client http("127.0.0.1", host.port);
  const auto templates =
      http.Post("/invoke/get_templates", {{"X-Quorvel-Token", host.token}}, "", "application/json");
  ASSERT_TRUE(templates);
  EXPECT_EQ(nlohmann::json::parse(templates->body).size(), 6U);
}

struct FailingStart {
  const char* what;
  // Prepares the folder; returns the arguments and the XDG_DATA_HOME to start with.
  std::function<std::pair<std::vector<std::string>, std::string>(const std::filesystem::path&)>
      prepare;
  const char* message;
};

TEST(DevHostStartup, FailuresEndWithTheirMessageAndStatus101) {
  const std::vector<FailingStart> starts{
      {"data directory path is a plain file",
       [](const std::filesystem::path& dir) {
         write_file(dir / "data", "plain");
         return std::pair{std::vector<std::string>{}, (dir / "data").string()};
       },
       "failed to create app data dir: "},
      {"app directory is a plain file",
       [](const std::filesystem::path& dir) {
         write_file(dir / kAppDirName, "plain");
         return std::pair{std::vector<std::string>{}, dir.string()};
       },
       "failed to create app data dir: "},
      {"--db inside a plain file",
       [](const std::filesystem::path& dir) {
         write_file(dir / "file", "plain");
         return std::pair{std::vector<std::string>{"--db", (dir / "file" / "quorvel.db").string()},
                          dir.string()};
       },
       "failed to open database: "},
      {"--db is a text file",
       [](const std::filesystem::path& dir) {
         write_file(dir / "notes.db", std::string(2048, 'x') + "\nnot a database\n");
         return std::pair{std::vector<std::string>{"--db", (dir / "notes.db").string()},
                          dir.string()};
       },
       "failed to initialize database: "},
  };
  for (const FailingStart& start : starts) {
    ScratchFolder folder;
    auto [arguments, data_home] = start.prepare(folder.path());
    arguments.insert(arguments.end(), {"--port", "0", "--no-launch"});
    const auto run = DevHostProcess::run(arguments, {{"XDG_DATA_HOME", data_home}});
    EXPECT_EQ(run.exit_status, kStartupFailureStatus) << start.what << ": " << run.standard_error;
    EXPECT_TRUE(starts_with(run.standard_error, start.message))
        << start.what << ": " << run.standard_error;
    // A description follows the step's message, on one line.
    EXPECT_GT(run.standard_error.size(), std::string(start.message).size() + 1) << start.what;
    EXPECT_EQ(run.standard_error.find('\n'), run.standard_error.size() - 1) << start.what;
  }
}

TEST(DevHostStartup, AnUnreadableCommandLineIsRefusedWithUsage) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"--port"}, {"--port", "70000"}, {"--port", "12x"}, {"--db", ""}, {"--verbose"}}) {
    const auto run = DevHostProcess::run(arguments);
    EXPECT_EQ(run.exit_status, 2) << arguments[0];
    EXPECT_NE(run.standard_error.find("usage: quorvel-devhost"), std::string::npos)
        << run.standard_error;
  }
}

}  // namespace
}  // namespace quorvel
