/*
 * Tests the backups of the database from writing to restoring, against real files in the fixture's
 * folder. The time is passed in as an argument, so file names and due times are predictable: a
 * backup at morning() is named quorvel-20261216-093000.db. The tests write backups through
 * back_up_if_due or back_up_file, read the folder back with list_backups, and for restores look at
 * the practices the database holds afterwards.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backup/backup_files.hpp"
#include "backup/restore_backup.hpp"
#include "backup/write_backup.hpp"
#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using backup::BackupFile;
using backup::Clock;
using std::chrono::hours;
using testing::error_text;

// 2026-12-16 09:30:00 local time, the start of every test's clock.
Clock::time_point morning() {
  // std::tm counts years from 1900 and months from 0, so 126 and 11 mean December 2026. With
  // tm_isdst at -1, mktime works out itself whether summer time applies.
  std::tm local{};
  local.tm_year = 126;
  local.tm_mon = 11;
  local.tm_mday = 16;
  local.tm_hour = 9;
  local.tm_min = 30;
  local.tm_isdst = -1;
  return Clock::from_time_t(std::mktime(&local));
}

// Keeps the order of list_backups, which the tests expect to be newest first.
std::vector<std::string> backup_names(const std::filesystem::path& data_dir) {
  std::vector<std::string> names;
  for (const BackupFile& file : backup::list_backups(data_dir)) {
    names.push_back(file.name);
  }
  return names;
}

class BackupTest : public CommandTest {
 protected:
  std::filesystem::path data_dir() const { return folder_.path(); }
  std::filesystem::path database() const { return file_; }

  std::int64_t add_practice(const std::string& name) {
    return ok(upsert_practice(*state_, practice_named(name, "Pediatrics")));
  }
  std::vector<std::string> practice_names() {
    std::vector<std::string> names;
    for (const Practice& practice : ok(get_practices(*state_))) {
      names.push_back(practice.name);
    }
    return names;
  }
};

TEST_F(BackupTest, NoBackupIsDueForAnEmptyDatabase) {
  auto written = backup::back_up_if_due(database(), morning());
  ASSERT_EQ(error_text(written), "");
  // There are two layers here: the call succeeded, and the optional inside it is empty because
  // nothing was due.
  EXPECT_FALSE(written->has_value());
  EXPECT_TRUE(backup_names(data_dir()).empty());
}

TEST_F(BackupTest, AtStartABackupIsWrittenWhenNoneIsFreshAndNotWhenOneIs) {
  add_practice("Acme Pediatrics");
  struct Start {
    // Counted from morning(), not from the start before. Hour 24 is due because the last backup is
    // 24 hours old, hour 30 is not because it is 6 hours old, and at hour 72 it is 48 hours old.
    hours after_first;
    bool due;
  };
  // The first start with data always backs up; then once a day at most.
  const std::vector<Start> starts{{hours(0), true},  {hours(1), false},  {hours(23), false},
                                  {hours(24), true}, {hours(30), false}, {hours(72), true}};
  std::size_t expected = 0;
  for (const Start& start : starts) {
    auto written = backup::back_up_if_due(database(), morning() + start.after_first);
    ASSERT_EQ(error_text(written), "");
    EXPECT_EQ(written->has_value(), start.due) << start.after_first.count() << " h";
    expected += start.due ? 1 : 0;
  }
  EXPECT_EQ(backup_names(data_dir()),
            (std::vector<std::string>{"quorvel-20261219-093000.db", "quorvel-20261217-093000.db",
                                      "quorvel-20261216-093000.db"}));
  EXPECT_EQ(backup_names(data_dir()).size(), expected);
}

TEST_F(BackupTest, TheFourteenNewestAreKeptAndOtherFilesLeftAlone) {
  add_practice("Acme Pediatrics");
  std::filesystem::create_directories(backup::backup_dir(data_dir()));
  const auto own_file = backup::backup_dir(data_dir()) / "my copy.db";
  std::ofstream(own_file) << "the user's own file";
  // Days 0 to 16 run from 16 December to 1 January. Keeping 14 of the 17 drops the 16th, 17th and
  // 18th, so the oldest left is from the 19th.
  for (int day = 0; day < 17; ++day) {
    ASSERT_EQ(error_text(backup::back_up_file(database(), morning() + hours(24 * day))), "");
  }
  const std::vector<std::string> names = backup_names(data_dir());
  ASSERT_EQ(names.size(), backup::kKeptBackups);
  EXPECT_EQ(names.front(), "quorvel-20270101-093000.db");
  EXPECT_EQ(names.back(), "quorvel-20261219-093000.db");
  EXPECT_TRUE(std::filesystem::exists(own_file));
}

// A process id that no running process has: a child that has ended and been waited for.
pid_t ended_process() {
  // Until waitpid has collected it, an ended child still holds its process id, so the wait is what
  // frees the id. The child leaves through _exit, which skips the exit handlers and buffered
  // output copied from the test.
  const pid_t child = ::fork();
  if (child == 0) {
    ::_exit(0);
  }
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST_F(BackupTest, ABackupCutShortByACrashIsRemovedAtTheNextOne) {
  add_practice("Acme Pediatrics");
  const auto folder = backup::backup_dir(data_dir());
  std::filesystem::create_directories(folder);
  const auto temporary_of = [&folder](pid_t pid) {
    return folder / (".quorvel-20261215-093000.db." + std::to_string(pid) + "-1.partial");
  };
  // Only the first of these is to go: its process has ended, the second carries the id of this
  // running test, and the third lacks the form of a backup's temporary name.
  const auto crashed = temporary_of(ended_process());
  const auto in_progress = temporary_of(::getpid());
  const auto users_own = folder / ".notes.partial";
  for (const auto& file : {crashed, in_progress, users_own}) {
    std::ofstream(file) << "half a database";
  }
  ASSERT_EQ(error_text(backup::back_up_file(database(), morning())), "");
  EXPECT_FALSE(std::filesystem::exists(crashed));
  EXPECT_TRUE(std::filesystem::exists(in_progress));
  EXPECT_TRUE(std::filesystem::exists(users_own));
}

TEST_F(BackupTest, TwoBackupsInOneSecondBothStay) {
  add_practice("Acme Pediatrics");
  auto first = backup::back_up_file(database(), morning());
  auto second = backup::back_up_file(database(), morning());
  ASSERT_EQ(error_text(first), "");
  ASSERT_EQ(error_text(second), "");
  EXPECT_EQ(second->name, "quorvel-20261216-093000-2.db");
  // A plain descending sort by name would fail here: `-` comes before `.` in ASCII, so it would
  // put the first backup ahead of the `-2` one.
  EXPECT_EQ(backup_names(data_dir()).front(), second->name);
}

TEST_F(BackupTest, ABackupHoldsTheDataAndRestoringItBringsItBack) {
  add_practice("Acme Pediatrics");
  const std::int64_t kept = add_practice("Birch Family Care");
  ok(upsert_contact(*state_, person(kept, "Zoë", "Ångström", "zoe@example.com")));
  auto written = backup::back_up_file(database(), morning());
  ASSERT_EQ(error_text(written), "");
  auto summary = backup::check_backup(written->path);
  ASSERT_EQ(error_text(summary), "");
  EXPECT_EQ(summary->practices, 2);
  EXPECT_EQ(summary->contacts, 1);

  // From here the live data differs from the backup, though both have two practices, so the
  // restore has something to undo.
  ok(delete_practice(*state_, kept));
  add_practice("Cedar Clinic");
  auto restored = backup::restore_backup(*state_, data_dir(), written->name, morning() + hours(2));
  ASSERT_EQ(error_text(restored), "");
  EXPECT_EQ(practice_names(), (std::vector<std::string>{"Acme Pediatrics", "Birch Family Care"}));
  EXPECT_EQ(ok(get_contacts(*state_)).at(0).last_name, "Ångström");
  // What the restore replaced is kept in a backup of its own.
  EXPECT_EQ(restored->safety.name, "quorvel-20261216-113000.db");
  // Two practices would also fit the restored backup, so the query for Cedar Clinic is what shows
  // that this one holds the replaced data.
  EXPECT_EQ(backup::check_backup(restored->safety.path)->practices, 2);
  SQLite::Database safety(restored->safety.path.string());
  EXPECT_EQ(
      safety.execAndGet("SELECT COUNT(*) FROM practices WHERE name = 'Cedar Clinic'").getInt(), 1);
  // The program's connection goes on as before.
  EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
  add_practice("Dogwood Health");
  EXPECT_EQ(count("practices"), 3);
}

// A backup the restore must refuse, and what it is refused with.
struct RefusedBackup {
  const char* what;
  void (*spoil)(const std::filesystem::path& file);
  const char* reason;
};

TEST_F(BackupTest, ABackupThatCannotBeUsedIsRefusedAndChangesNothing) {
  const std::vector<RefusedBackup> cases{
      {"a page overwritten",
       [](const std::filesystem::path& file) {
         // Opening for both reading and writing keeps the file's contents, where a plain ofstream
         // would empty it. The damage starts at byte 8192, so SQLite's header at the start stays
         // intact.
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(4096 * 2);
         bytes << std::string(4096, 'Z');
       },
       "damaged"},
      {"cut short",
       [](const std::filesystem::path& file) {
         std::filesystem::resize_file(file, 4096 * 2 + 100);
       },
       "cannot be used"},
      {"not a database",
       [](const std::filesystem::path& file) { std::ofstream(file) << "just some text"; },
       "cannot be used"},
      {"another program's database",
       [](const std::filesystem::path& file) {
         // Without the removal, SQLite would open the existing backup and just add a table to it.
         std::filesystem::remove(file);
         SQLite::Database other(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
         other.exec("CREATE TABLE notes (text TEXT)");
       },
       "no practices, contacts and templates tables"},
  };
  // The last names alone come to 60 * 300 = 18,000 bytes, so the file reaches past the offsets
  // near 8192 where the cases overwrite or cut it.
  for (int index = 0; index < 60; ++index) {
    ok(upsert_contact(*state_, person(add_practice("Practice " + std::to_string(index)), "Ann",
                                      std::string(300, 'x'))));
  }
  for (const RefusedBackup& refused : cases) {
    auto written = backup::back_up_file(database(), morning());
    ASSERT_EQ(error_text(written), "");
    refused.spoil(written->path);
    // Taken after the spoiling, so a difference below comes from the restore, such as a safety
    // backup written before the check.
    const std::vector<std::string> before = backup_names(data_dir());
    const std::vector<std::string> names = practice_names();

    auto restored = backup::restore_backup(*state_, data_dir(), written->name, morning());
    EXPECT_NE(error_text(restored).find(refused.reason), std::string::npos)
        << refused.what << ": " << error_text(restored);
    EXPECT_NE(error_text(restored).find(written->name), std::string::npos) << refused.what;
    EXPECT_EQ(practice_names(), names) << refused.what;
    EXPECT_EQ(backup_names(data_dir()), before) << refused.what << ": a backup was written";
    std::filesystem::remove(written->path);
  }
}

TEST_F(BackupTest, OnlyBackupsOfTheFolderCanBeRestored) {
  add_practice("Acme Pediatrics");
  // The first has the form of a backup's name but was never written, the second leads out of the
  // folder, and the third lacks the form. They all get the same answer.
  for (const char* name : {"quorvel-20261216-093000.db", "../quorvel.db", "quorvel.db"}) {
    auto restored = backup::restore_backup(*state_, data_dir(), name, morning());
    EXPECT_EQ(error_text(restored), std::string("there is no backup named ") + name);
  }
  EXPECT_EQ(practice_names(), std::vector<std::string>{"Acme Pediatrics"});
}

}  // namespace
}  // namespace quorvel
