#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "backup/backup_files.hpp"
#include "backup/checked_backups.hpp"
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
  EXPECT_EQ(backup_names(data_dir()), (std::vector<std::string>{"quorvel-20261219-093000-n3.db",
                                                                "quorvel-20261217-093000-n2.db",
                                                                "quorvel-20261216-093000-n1.db"}));
  EXPECT_EQ(backup_names(data_dir()).size(), expected);
}

// The calendar week of a time, as the keep-rule counts weeks.
std::int64_t week_of(Clock::time_point when) {
  return std::chrono::floor<std::chrono::weeks>(when.time_since_epoch()).count();
}

TEST_F(BackupTest, TheFourteenNewestAndTheNewestOfEachOfEightWeeksAreKeptOtherFilesLeftAlone) {
  add_practice("Acme Pediatrics");
  std::filesystem::create_directories(backup::backup_dir(data_dir()));
  const auto own_file = backup::backup_dir(data_dir()) / "my copy.db";
  std::ofstream(own_file) << "the user's own file";
  const int days = 90;
  for (int day = 0; day < days; ++day) {
    ASSERT_EQ(error_text(backup::back_up_file(database(), morning() + hours(24 * day))), "");
  }
  const Clock::time_point now = morning() + hours(24 * (days - 1));
  const std::vector<BackupFile> kept = backup::list_backups(data_dir());
  // The fourteen newest, one a day.
  for (std::size_t index = 0; index < backup::kKeptBackups; ++index) {
    EXPECT_EQ(kept.at(index).taken, now - hours(24 * static_cast<int>(index)));
  }
  // Then one for each earlier week of the last eight, and nothing older.
  std::set<std::int64_t> weeks;
  for (const BackupFile& file : kept) {
    EXPECT_GT(week_of(file.taken), week_of(now) - backup::kKeptWeeks) << file.name;
    weeks.insert(week_of(file.taken));
  }
  EXPECT_EQ(weeks.size(), static_cast<std::size_t>(backup::kKeptWeeks));
  std::set<std::int64_t> weeks_of_the_newest;
  for (std::size_t index = 0; index < backup::kKeptBackups; ++index) {
    weeks_of_the_newest.insert(week_of(kept.at(index).taken));
  }
  EXPECT_EQ(kept.size(), backup::kKeptBackups + weeks.size() - weeks_of_the_newest.size());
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
  const auto crashed = temporary_of(ended_process());
  // SQLite's journal of a copy that a full disk or a crash stopped.
  const auto crashed_journal = std::filesystem::path(crashed.string() + "-journal");
  const auto in_progress = temporary_of(::getpid());
  const auto users_own = folder / ".notes.partial";
  for (const auto& file : {crashed, crashed_journal, in_progress, users_own}) {
    std::ofstream(file) << "half a database";
  }
  ASSERT_EQ(error_text(backup::back_up_file(database(), morning())), "");
  EXPECT_FALSE(std::filesystem::exists(crashed));
  EXPECT_FALSE(std::filesystem::exists(crashed_journal));
  EXPECT_TRUE(std::filesystem::exists(in_progress));
  EXPECT_TRUE(std::filesystem::exists(users_own));
}

TEST_F(BackupTest, ManyBackupsInOneSecondEachAnswerAFileThatIsThere) {
  add_practice("Acme Pediatrics");
  std::vector<std::string> answered;
  for (int index = 0; index < 20; ++index) {
    auto written = backup::back_up_file(database(), morning());
    ASSERT_EQ(error_text(written), "");
    EXPECT_TRUE(std::filesystem::exists(written->path)) << written->name;
    EXPECT_EQ(written->size, std::filesystem::file_size(written->path)) << written->name;
    EXPECT_EQ(backup_names(data_dir()).front(), written->name);
    answered.push_back(written->name);
  }
  EXPECT_EQ(answered.at(1), "quorvel-20261216-093000-n2.db");
  EXPECT_EQ(backup_names(data_dir()).size(), backup::kKeptBackups);
}

TEST_F(BackupTest, AClockSetBackNeitherLosesTheNewBackupNorStopsTheDailyOne) {
  add_practice("Acme Pediatrics");
  for (int day = 0; day < 20; ++day) {
    ASSERT_EQ(error_text(backup::back_up_file(database(), morning() + hours(24 * day))), "");
  }
  // The clock goes back three weeks: today's data is still the newest backup, and is kept.
  add_practice("Birch Family Care");
  const Clock::time_point earlier = morning() - hours(24);
  auto written = backup::back_up_file(database(), earlier);
  ASSERT_EQ(error_text(written), "");
  EXPECT_TRUE(std::filesystem::exists(written->path));
  EXPECT_GT(written->size, 0U);
  EXPECT_EQ(backup_names(data_dir()).front(), written->name);
  auto restored = backup::restore_backup(*state_, data_dir(), backup_names(data_dir()).back(),
                                         earlier + hours(1));
  ASSERT_EQ(error_text(restored), "");
  EXPECT_TRUE(std::filesystem::exists(restored->safety.path));
  EXPECT_TRUE(std::filesystem::exists(written->path));
}

TEST_F(BackupTest, ABackupDatedAheadOfTheClockDoesNotStopTheStartsBackup) {
  add_practice("Acme Pediatrics");
  auto written = backup::back_up_file(database(), morning());
  ASSERT_EQ(error_text(written), "");
  // Named by an earlier version while the clock ran a month ahead.
  std::filesystem::rename(written->path,
                          backup::backup_dir(data_dir()) / "quorvel-20270116-093000.db");
  auto due = backup::back_up_if_due(database(), morning() + hours(1));
  ASSERT_EQ(error_text(due), "");
  ASSERT_TRUE(due->has_value());
  EXPECT_EQ(backup_names(data_dir()).front(), (*due)->name);
  EXPECT_FALSE(backup::back_up_if_due(database(), morning() + hours(2))->has_value());
}

TEST_F(BackupTest, RestoringTheOldestOfTheKeptBackupsKeepsItAndSucceeds) {
  add_practice("Acme Pediatrics");
  for (int day = 0; day < static_cast<int>(backup::kKeptBackups); ++day) {
    ASSERT_EQ(error_text(backup::back_up_file(database(), morning() + hours(24 * day))), "");
    add_practice("Practice of day " + std::to_string(day));
  }
  const std::string oldest = backup_names(data_dir()).back();
  auto restored = backup::restore_backup(*state_, data_dir(), oldest, morning() + hours(24 * 40));
  ASSERT_EQ(error_text(restored), "");
  EXPECT_EQ(practice_names(), std::vector<std::string>{"Acme Pediatrics"});
  EXPECT_TRUE(std::filesystem::exists(restored->restored.path));
  EXPECT_TRUE(std::filesystem::exists(restored->safety.path));
  EXPECT_EQ(backup::check_backup(restored->safety.path)->practices,
            1 + static_cast<std::int64_t>(backup::kKeptBackups));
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

  ok(delete_practice(*state_, kept));
  add_practice("Cedar Clinic");
  auto restored = backup::restore_backup(*state_, data_dir(), written->name, morning() + hours(2));
  ASSERT_EQ(error_text(restored), "");
  EXPECT_EQ(practice_names(), (std::vector<std::string>{"Acme Pediatrics", "Birch Family Care"}));
  EXPECT_EQ(ok(get_contacts(*state_)).at(0).last_name, "Ångström");
  // What the restore replaced is kept in a backup of its own.
  EXPECT_EQ(restored->safety.name, "quorvel-20261216-113000-n2.db");
  EXPECT_EQ(backup::check_backup(restored->safety.path)->practices, 2);
  SQLite::Database safety(restored->safety.path.string());
  EXPECT_EQ(
      safety.execAndGet("SELECT COUNT(*) FROM practices WHERE name = 'Cedar Clinic'").getInt(), 1);
  // The program's connection goes on as before.
  EXPECT_EQ(text("PRAGMA journal_mode"), "wal");
  add_practice("Dogwood Health");
  EXPECT_EQ(count("practices"), 3);
}

TEST_F(BackupTest, ABackupCarriesTheSenderProfileAndOneFromBeforeItRestoresWithout) {
  add_practice("Acme Pediatrics");
  const SenderProfile mine{"Ann Lee", "Acme Pharma", "+1 555 0100", "Best,\nAnn"};
  ok(save_sender_profile(*state_, mine));
  auto written = backup::back_up_file(database(), morning());
  ASSERT_EQ(error_text(written), "");
  ok(save_sender_profile(*state_, {"Changed", "", "", ""}));
  ASSERT_EQ(
      error_text(backup::restore_backup(*state_, data_dir(), written->name, morning() + hours(1))),
      "");
  EXPECT_EQ(ok(get_sender_profile(*state_)), mine);

  // A backup written before the profile was kept: its layout is brought up to date.
  auto older = backup::back_up_file(database(), morning() + hours(2));
  ASSERT_EQ(error_text(older), "");
  SQLite::Database(older->path.string(), SQLite::OPEN_READWRITE)
      .exec("DROP TABLE sender_profile; PRAGMA user_version=2;");
  ASSERT_EQ(
      error_text(backup::restore_backup(*state_, data_dir(), older->name, morning() + hours(3))),
      "");
  EXPECT_EQ(ok(get_sender_profile(*state_)), std::nullopt);
  EXPECT_EQ(practice_names(), (std::vector<std::string>{"Acme Pediatrics"}));
}

// Runs `sql` on a backup file, as another program could.
void change(const std::filesystem::path& file, const std::string& sql) {
  SQLite::Database(file.string(), SQLite::OPEN_READWRITE).exec(sql);
}

std::vector<std::string> deleted_names(DbState& state) {
  std::vector<std::string> names;
  for (const DeletedRecord& record : ok(get_deleted(state))) {
    names.push_back(record.name);
  }
  return names;
}

// The deleted records travel with the backup: a restore brings the backup's store in place of
// the one there was, and one from before the store existed brings an empty one.
TEST_F(BackupTest, ARestoreBringsTheBackupsDeletedRecordsInPlaceOfTodays) {
  ok(delete_practice(*state_, add_practice("Acme Pediatrics")));
  auto written = backup::back_up_file(database(), morning());
  ASSERT_EQ(error_text(written), "");
  ok(empty_deleted(*state_));
  ok(delete_practice(*state_, add_practice("Birch Family Care")));

  auto older = backup::back_up_file(database(), morning() + hours(1));
  ASSERT_EQ(error_text(older), "");
  change(older->path,
         "DROP TABLE deleted_history; DROP TABLE deleted_contacts; DROP TABLE deleted_practices; "
         "DROP TABLE changes; "
         "PRAGMA user_version=2;");
  ASSERT_EQ(error_text(backup::check_backup(older->path)), "");

  ASSERT_EQ(error_text(backup::restore_backup(*state_, data_dir(), written->name, morning())), "");
  EXPECT_EQ(deleted_names(*state_), (std::vector<std::string>{"Acme Pediatrics"}));
  ASSERT_EQ(error_text(backup::restore_backup(*state_, data_dir(), older->name, morning())), "");
  EXPECT_TRUE(deleted_names(*state_).empty());
  EXPECT_TRUE(practice_names().empty());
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
         std::filesystem::remove(file);
         SQLite::Database other(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
         other.exec("CREATE TABLE notes (text TEXT)");
       },
       "a table that Quorvel CRM does not make (notes)"},
      {"a table of another program beside the program's own",
       [](const std::filesystem::path& file) { change(file, "CREATE TABLE wallet (key TEXT)"); },
       "a table that Quorvel CRM does not make (wallet)"},
      {"a column missing from a table of the current layout",
       [](const std::filesystem::path& file) {
         change(file, "ALTER TABLE practices DROP COLUMN notes");
       },
       "its table practices is not as Quorvel CRM makes it"},
      {"the contacts' practice missing in a file that claims an earlier version",
       [](const std::filesystem::path& file) {
         change(file,
                "PRAGMA user_version=0; DROP TABLE contact_history; DROP TABLE contacts; "
                "CREATE TABLE contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, first_name TEXT);");
       },
       "no such column: practice_id"},
      {"a trigger that wipes the practices at the next note",
       [](const std::filesystem::path& file) {
         change(file,
                "CREATE TRIGGER wipe AFTER INSERT ON contact_history BEGIN DELETE FROM "
                "practices; END;");
       },
       "a trigger that Quorvel CRM does not make (wipe)"},
      {"a view",
       [](const std::filesystem::path& file) {
         change(file, "CREATE VIEW everyone AS SELECT * FROM contacts");
       },
       "a view that Quorvel CRM does not make (everyone)"},
      {"an index the program does not make",
       [](const std::filesystem::path& file) {
         change(file, "CREATE INDEX by_name ON practices(name)");
       },
       "the index by_name, which Quorvel CRM does not make"},
      {"a newer version's file",
       [](const std::filesystem::path& file) { change(file, "PRAGMA user_version=99"); },
       "newer version of Quorvel CRM (storage version 99)"},
      {"a trigger that lives only in a write-ahead journal beside the file",
       [](const std::filesystem::path& file) {
         SQLite::Database other(file.string(), SQLite::OPEN_READWRITE);
         other.exec("PRAGMA journal_mode=WAL");
         sqlite3_db_config(other.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
         other.exec(
             "CREATE TRIGGER wipe AFTER INSERT ON contact_history BEGIN DELETE FROM "
             "practices; END;");
       },
       "cannot be used"},
  };
  for (int index = 0; index < 60; ++index) {
    ok(upsert_contact(*state_, person(add_practice("Practice " + std::to_string(index)), "Ann",
                                      std::string(300, 'x'))));
  }
  for (const RefusedBackup& refused : cases) {
    auto written = backup::back_up_file(database(), morning());
    ASSERT_EQ(error_text(written), "");
    refused.spoil(written->path);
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

TEST_F(BackupTest, ListingChecksEachFileOnceButARestoreChecksItAfresh) {
  for (int index = 0; index < 60; ++index) {
    add_practice("Practice " + std::to_string(index) + std::string(300, 'x'));
  }
  auto written = backup::back_up_file(database(), morning());
  ASSERT_EQ(error_text(written), "");
  ASSERT_TRUE(backup::checked_backups({*written}).at(0));
  // Damaged in place, its size and time kept: the listing goes by what it found before.
  const auto modified = std::filesystem::last_write_time(written->path);
  {
    std::fstream bytes(written->path, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(4096 * 2);
    bytes << std::string(4096, 'Z');
  }
  std::filesystem::last_write_time(written->path, modified);
  EXPECT_TRUE(backup::checked_backups({*written}).at(0));
  auto restored = backup::restore_backup(*state_, data_dir(), written->name, morning());
  EXPECT_NE(error_text(restored).find("damaged"), std::string::npos) << error_text(restored);
  // A file whose time changed is read again.
  std::filesystem::last_write_time(written->path, modified + std::chrono::seconds(1));
  EXPECT_NE(error_text(backup::checked_backups({*written}).at(0)).find("damaged"),
            std::string::npos);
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
