// Another program holding the database file: a lock held for a moment is waited for, at
// start and during a save; one held longer is reported and changes nothing.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/devhost/devhost_process.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::DevHostProcess;
using testing::ScratchFolder;
using namespace std::chrono_literals;

// Well past the few seconds the dev host waits for a lock.
constexpr auto kLongerThanTheWait = 20s;

// A second program's connection to the file with its write lock held. It lets go once `hold`
// has passed, or when it goes out of scope before that.
class SecondProgramsLock {
 public:
  SecondProgramsLock(const std::filesystem::path& file, std::chrono::milliseconds hold)
      : connection_(file.string(), SQLite::OPEN_READWRITE) {
    connection_.exec("BEGIN IMMEDIATE;");
    releaser_ = std::thread([this, hold] {
      std::unique_lock<std::mutex> lock(mutex_);
      done_.wait_for(lock, hold, [this] { return leaving_; });
      connection_.exec("ROLLBACK;");
    });
  }
  ~SecondProgramsLock() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      leaving_ = true;
    }
    done_.notify_one();
    releaser_.join();
  }
  SecondProgramsLock(const SecondProgramsLock&) = delete;
  SecondProgramsLock& operator=(const SecondProgramsLock&) = delete;

 private:
  SQLite::Database connection_;
  std::mutex mutex_;
  std::condition_variable done_;
  bool leaving_ = false;
  std::thread releaser_;
};

std::vector<std::string> devhost_arguments(const std::filesystem::path& file) {
  return {"--db", file.string(), "--port", "0", "--no-launch"};
}

// A file the program has made, with its schema and default templates.
void make_database(const std::filesystem::path& file) {
  DevHostProcess first(devhost_arguments(file));
  ASSERT_NE(testing::parse_ready_line(first.read_ready_line()).port, 0);
}

std::string practice_argument(const std::string& name) {
  nlohmann::json practice{{"name", name}};
  for (const char* field :
       {"type_", "veeva_id", "phone", "street", "city", "state", "zip", "category", "notes"}) {
    practice[field] = "";
  }
  return nlohmann::json{{"practice", practice}}.dump();
}

std::string snapshot_of(const std::filesystem::path& file) {
  SQLite::Database connection(file.string(), SQLite::OPEN_READONLY);
  return testing::snapshot(connection);
}

TEST(DevHostLock, AStartWaitsForALockHeldForAMoment) {
  ScratchFolder folder;
  const auto file = folder.path() / "quorvel.db";
  make_database(file);
  const SecondProgramsLock lock(file, 2s);
  DevHostProcess process(devhost_arguments(file));
  EXPECT_NE(testing::parse_ready_line(process.read_ready_line()).port, 0)
      << process.wait_for_exit().standard_error;
}

TEST(DevHostLock, AStartRefusesALockHeldLongerAndChangesNothing) {
  ScratchFolder folder;
  const auto file = folder.path() / "quorvel.db";
  make_database(file);
  const std::string before = snapshot_of(file);
  {
    const SecondProgramsLock lock(file, kLongerThanTheWait);
    const auto run = DevHostProcess::run(devhost_arguments(file));
    EXPECT_EQ(run.exit_status, 101);
    EXPECT_EQ(run.standard_error, "failed to initialize database: database is locked\n");
  }
  EXPECT_EQ(snapshot_of(file), before);
}

TEST(DevHostLock, ASaveWaitsForALockHeldForAMomentAndFailsPastIt) {
  ScratchFolder folder;
  const auto file = folder.path() / "quorvel.db";
  DevHostProcess process(devhost_arguments(file));
  const auto host = testing::parse_ready_line(process.read_ready_line());
  ASSERT_NE(host.port, 0);
  httplib::Client http("127.0.0.1", host.port);
  http.set_read_timeout(30s);
  const auto save = [&](const std::string& name) {
    return http.Post("/invoke/upsert_practice", {{"X-Quorvel-Token", host.token}},
                     practice_argument(name), "application/json");
  };

  {
    const SecondProgramsLock lock(file, 1s);
    const auto saved = save("Acme");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->status, 200) << saved->body;
  }
  const std::string before = snapshot_of(file);
  {
    const SecondProgramsLock lock(file, kLongerThanTheWait);
    const auto refused = save("Birch");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->body, "\"database is locked\"");
  }
  EXPECT_EQ(snapshot_of(file), before);
}

}  // namespace
}  // namespace quorvel
