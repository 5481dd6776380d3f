/*
 * Checks that a restore cut off by SIGKILL leaves the database whole, holding either the backup's
 * data or the data from before. The test builds one folder with a backup of "Old" rows beside a
 * database of "New" rows, times a full restore in a copy, then kills the helper process at
 * spread-out moments, each in a fresh copy. start_helper and read_word line the clock up with the
 * helper's output, and data_after reopens the database and judges what it holds.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "backup/write_backup.hpp"
#include "db/init.hpp"
#include "lib/startup.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::ScratchFolder;

// These make 1500 * 8 = 12,000 contacts. Their notes come to 2.4 MB and those of the practices to
// 0.6 MB, which gives the restore a fair amount to write while the kills fall.
constexpr int kPractices = 1500;
constexpr int kContactsEach = 8;

// Fills the database with practices named "<prefix> N", each with its contacts.
void fill(SQLite::Database& connection, const std::string& prefix) {
  SQLite::Transaction transaction(connection);
  connection.exec("DELETE FROM practices");
  // SQLite's printf repeats a %c character as often as the precision says, so this is a note of
  // 400 letters.
  SQLite::Statement practice(
      connection, "INSERT INTO practices (name, notes) VALUES (?, printf('%.400c', 'n'))");
  SQLite::Statement contact(connection,
                            "INSERT INTO contacts (practice_id, first_name, notes) "
                            "VALUES (?, ?, printf('%.200c', 'c'))");
  for (int index = 0; index < kPractices; ++index) {
    practice.bind(1, prefix + " " + std::to_string(index));
    practice.exec();
    practice.reset();
    // Read before the contacts go in, since each insert there changes the last row id.
    const std::int64_t id = connection.getLastInsertRowid();
    for (int person = 0; person < kContactsEach; ++person) {
      contact.bind(1, id);
      contact.bind(2, prefix);
      contact.exec();
      contact.reset();
    }
  }
  transaction.commit();
}

// Which data the database holds after the helper ended however it ended: "old", "new", or a
// description of what is wrong.
std::string data_after(const std::filesystem::path& data_dir) {
  // The next start opens it the way the program does: quick check, then init.
  auto state = open_database_file(data_dir / kDatabaseFileName);
  if (!state) {
    return "the next start failed: " + state.error().message;
  }
  state->reset();
  SQLite::Database connection((data_dir / kDatabaseFileName).string());
  if (connection.execAndGet("PRAGMA integrity_check").getString() != "ok") {
    return "damaged";
  }
  // MIN gives null for an empty table, and the empty text it becomes here ends in the "mixed: 0
  // kinds" answer.
  const std::string prefix =
      connection.execAndGet("SELECT COALESCE(MIN(substr(name, 1, 3)), '') FROM practices")
          .getString();
  const std::string mixed =
      connection.execAndGet("SELECT COUNT(DISTINCT substr(name, 1, 3)) FROM practices").getString();
  const int practices = connection.execAndGet("SELECT COUNT(*) FROM practices").getInt();
  // fill puts the prefix in first_name too, so practices of one filling with contacts of the other
  // do not add up to 12,000.
  SQLite::Statement count_contacts(connection,
                                   "SELECT COUNT(*) FROM contacts WHERE first_name = ?");
  count_contacts.bind(1, prefix);
  count_contacts.executeStep();
  const int contacts = count_contacts.getColumn(0).getInt();
  if (mixed != "1" || practices != kPractices || contacts != kPractices * kContactsEach) {
    return "mixed: " + mixed + " kinds, " + std::to_string(practices) + " practices, " +
           std::to_string(contacts) + " contacts of " + prefix;
  }
  return prefix == "Old" ? "old" : prefix == "New" ? "new" : "unknown " + prefix;
}

// Starts the helper; answers its process and a pipe from its standard output.
pid_t start_helper(const std::filesystem::path& data_dir, const std::string& name, int& output) {
  int pipe_ends[2];
  if (::pipe(pipe_ends) != 0) {
    return -1;
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe_ends[1], STDOUT_FILENO);
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    ::execl(RESTORE_HELPER, RESTORE_HELPER, data_dir.c_str(), name.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(pipe_ends[1]);
  // With the parent's write end closed, reading here reaches its end when the helper ends instead
  // of waiting for ever.
  output = pipe_ends[0];
  return child;
}

// Reads byte by byte so that nothing after the word is taken from the pipe: what follows
// "restoring" is left for the next call. False means the output ended without the word.
bool read_word(int output, const std::string& word) {
  std::string seen;
  char byte = 0;
  while (seen.find(word) == std::string::npos && ::read(output, &byte, 1) == 1) {
    seen += byte;
  }
  return seen.find(word) != std::string::npos;
}

TEST(RestoreKill, AKillAtAnyMomentLeavesEitherTheOldDataOrTheNew) {
  ScratchFolder pristine;
  std::string backup_name;
  {
    SQLite::Database connection = testing::open_connection(pristine.file(kDatabaseFileName));
    ASSERT_TRUE(init(connection).has_value());
    fill(connection, "Old");
    auto written = backup::write_backup(connection, pristine.path(), backup::Clock::now());
    ASSERT_TRUE(written.has_value()) << written.error().message;
    backup_name = written->name;
    // The live rows now differ from the backup's, so "old" means the restore took effect and "new"
    // that it did not.
    fill(connection, "New");
  }

  // How long a whole restore takes here, from its start line to its end.
  ScratchFolder timed;
  std::filesystem::copy(pristine.path(), timed.path(), std::filesystem::copy_options::recursive);
  int output = -1;
  pid_t helper = start_helper(timed.path(), backup_name, output);
  ASSERT_GT(helper, 0);
  ASSERT_TRUE(read_word(output, "restoring"));
  const auto started = std::chrono::steady_clock::now();
  // The helper does not flush this line, and output to a pipe is buffered, so it arrives as the
  // process exits and the time includes its cleanup.
  ASSERT_TRUE(read_word(output, "restored"));
  const auto whole = std::chrono::steady_clock::now() - started;
  int status = 0;
  ::waitpid(helper, &status, 0);
  ::close(output);
  ASSERT_EQ(data_after(timed.path()), "old");

  // Kills spread over the whole restore, from its first moment to past its end.
  constexpr int kKills = 12;
  int old_seen = 0;
  int new_seen = 0;
  for (int kill = 0; kill <= kKills; ++kill) {
    ScratchFolder work;
    std::filesystem::copy(pristine.path(), work.path(), std::filesystem::copy_options::recursive);
    helper = start_helper(work.path(), backup_name, output);
    ASSERT_GT(helper, 0);
    ASSERT_TRUE(read_word(output, "restoring"));
    // For a restore of 120 ms the 13 rounds wait 0, 10, 20 and so on up to 120 ms.
    std::this_thread::sleep_for(whole * kill / kKills);
    ::kill(helper, SIGKILL);
    ::waitpid(helper, &status, 0);
    ::close(output);
    const std::string outcome = data_after(work.path());
    EXPECT_TRUE(outcome == "old" || outcome == "new")
        << "killed after " << kill << "/" << kKills << " of the restore: " << outcome;
    old_seen += outcome == "old" ? 1 : 0;
    new_seen += outcome == "new" ? 1 : 0;
  }
  std::printf(
      "restore took %.1f ms; after a kill: %d times the backup's data, %d times the data "
      "it replaces\n",
      std::chrono::duration<double, std::milli>(whole).count(), old_seen, new_seen);
}

}  // namespace
}  // namespace quorvel
