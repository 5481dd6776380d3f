// Start-up of the dev host: the database is opened as the desktop program opens it,
// with the same fatal messages and exit status.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "db/schema_steps.hpp"
#include "tests/devhost/devhost_process.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::DevHostProcess;
using testing::ScratchFolder;

constexpr int kStartupFailureStatus = 101;
constexpr const char* kAppDirName = "com.quorvel.quorvelcrm";

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before the function returns.
void write_file(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

bool starts_with(const std::string& text, const std::string& prefix) {
  // Searching backwards from position 0 can match at the very start only, so the rest of the text
  // isn't scanned.
  return text.rfind(prefix, 0) == 0;
}

// A file that doesn't exist reads as an empty string, which the journal comparison further down
// relies on.
std::string file_bytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

constexpr int kPageSize = 4096;

// A database in write-ahead mode, closed as a program closes it: two tables, the first
// filling pages 3 onwards.
void write_database(const std::filesystem::path& file) {
  SQLite::Database database(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  // The page size has to be set before the journal mode: once a database is in write-ahead mode,
  // SQLite no longer changes it.
  database.exec("PRAGMA page_size=" + std::to_string(kPageSize) + "; PRAGMA journal_mode=WAL;");
  // The 3000 names of 29 characters take 87,000 bytes, more than 21 pages of 4096, so the page
  // that damage_a_page overwrites lies well inside the file.
  database.exec(
      "CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT NOT NULL DEFAULT '');"
      "CREATE TABLE practices (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL "
      "DEFAULT '');"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
      "INSERT INTO practices (name) SELECT printf('Practice %05d of a long name', i) FROM n;");
}

// A backup as the program writes it: a dev host makes the database, which is then copied
// whole into `backup`.
void write_program_backup(const std::filesystem::path& database,
                          const std::filesystem::path& backup) {
  {
    DevHostProcess host({"--db", database.string(), "--port", "0", "--no-launch"});
    host.read_ready_line();
  }
  SQLite::Database made(database.string(), SQLite::OPEN_READWRITE);
  SQLite::Statement copy(made, "VACUUM INTO ?");
  copy.bind(1, backup.string());
  copy.exec();
}

// Leaves changes to the notes in the write-ahead journal beside the file, as a program that
// ended without closing its connection does.
void leave_notes_in_the_journal(const std::filesystem::path& file) {
  SQLite::Database database(file.string(), SQLite::OPEN_READWRITE);
  // Automatic checkpoints are turned off so that the insert stays in the journal and isn't copied
  // into the database file.
  database.exec("PRAGMA wal_autocheckpoint=0;");
  database.exec("INSERT INTO notes (text) VALUES ('written last')");
  // Closing the last connection would normally checkpoint the journal and delete it. This has to
  // be set before `database` goes out of scope.
  sqlite3_db_config(database.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// Overwrites one of the practices' pages, as a failing disk or a partial copy would.
void damage_a_page(const std::filesystem::path& file) {
  // Opening for both reading and writing keeps the present contents; opening for writing alone
  // would empty the file.
  std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
  // 5 * 4096 = 20480 is where the sixth page starts. Exactly one page is replaced, so the file
  // keeps its length.
  stream.seekp(5L * kPageSize);
  stream << std::string(kPageSize, '\x5a');
}

// Root may write to any file whatever its permission bits. Without that power the dev host
// meets a read-only file as a user's program does.
std::vector<std::string> as_an_ordinary_user() {
  if (geteuid() != 0) {
    return {};
  }
  // When root starts a program, its capabilities are limited by the bounding set, so the dev host
  // comes up without dac_override. The "--" ends setpriv's own options; what follows is the
  // command to run.
  return {"/usr/bin/setpriv", "--bounding-set=-dac_override", "--"};
}

TEST(DevHostStartup, DefaultDatabaseIsCreatedInTheUsersDataDirectory) {
  ScratchFolder folder;
  // Neither folder exists yet, so the start has to create the whole chain of parents.
  const auto data_home = folder.path() / "missing" / "parents";
  // The mask can be read only by setting one, so it is put back at once, before the child inherits
  // it.
  const mode_t mask = umask(0);
  umask(mask);

  DevHostProcess process({"--port", "0", "--no-launch", "--assets", folder.path().string()},
                         {{"XDG_DATA_HOME", data_home.string()}});
  const testing::RunningDevHost host = testing::parse_ready_line(process.read_ready_line());
  // Port 0 stands both for no line within the waiting time and for a line of another form; either
  // way there is no server to ask.
  ASSERT_NE(host.port, 0);

  const auto data_dir = data_home / kAppDirName;
  EXPECT_TRUE(std::filesystem::is_regular_file(data_dir / "quorvel.db"));
  struct stat info {};
  ASSERT_EQ(stat(data_dir.c_str(), &info), 0);
  // The directory is expected to get the full permissions less the mask: with a mask of 022, 0777
  // becomes 0755.
  EXPECT_EQ(info.st_mode & 0777U, 0777U & ~mask);

  httplib::Client http("127.0.0.1", host.port);
  const auto templates =
      http.Post("/invoke/get_templates", {{"X-Quorvel-Token", host.token}}, "", "application/json");
  // The result is empty when the request got no answer, so it is checked before the body is read
  // through it.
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

// Each case breaks one step of the start: creating the data directory, opening the database, or
// initializing it. The message shows which step was reached.
TEST(DevHostStartup, FailuresEndWithTheirMessageAndStatus101) {
  const std::vector<FailingStart> starts{
      {"data directory path is a plain file",
       [](const std::filesystem::path& dir) {
         // XDG_DATA_HOME itself names a file, so no directory can be created below it.
         write_file(dir / "data", "plain");
         return std::pair{std::vector<std::string>{}, (dir / "data").string()};
       },
       "failed to create app data dir: "},
      {"app directory is a plain file",
       [](const std::filesystem::path& dir) {
         // Here the data home is a real folder, and it is the application's own directory name
         // that is taken by a file.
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
         // SQLite doesn't read the header when it opens a file, so a text file passes that step
         // and fails at the first real access. This is why the expected message is about
         // initializing, not opening.
         write_file(dir / "notes.db", std::string(2048, 'x') + "\nnot a database\n");
         return std::pair{std::vector<std::string>{"--db", (dir / "notes.db").string()},
                          dir.string()};
       },
       "failed to initialize database: "},
  };
  for (const FailingStart& start : starts) {
    ScratchFolder folder;
    auto [arguments, data_home] = start.prepare(folder.path());
    // Cases without --db fall back to the default database below XDG_DATA_HOME, which is what the
    // first two need.
    arguments.insert(arguments.end(), {"--port", "0", "--no-launch"});
    const auto run = DevHostProcess::run(arguments, {{"XDG_DATA_HOME", data_home}});
    EXPECT_EQ(run.exit_status, kStartupFailureStatus) << start.what << ": " << run.standard_error;
    EXPECT_TRUE(starts_with(run.standard_error, start.message))
        << start.what << ": " << run.standard_error;
    // A description follows the step's message, on one line.
    EXPECT_GT(run.standard_error.size(), std::string(start.message).size() + 1) << start.what;
    // The first newline must also be the last character. The size check before it allows one
    // character for that newline, so at least one character of description is required.
    EXPECT_EQ(run.standard_error.find('\n'), run.standard_error.size() - 1) << start.what;
  }
}

struct RefusedFile {
  const char* what;
  std::function<void(const std::filesystem::path&)> prepare;
  std::vector<std::string> launcher;
  std::string description;  // followed by the file's path
  // What follows the path, given the scratch folder.
  std::function<std::string(const std::filesystem::path&)> after = [](const auto&) { return ""; };
};

TEST(DevHostStartup, AFileThatCannotBeUsedIsRefusedAndLeftAsItWas) {
  const auto no_backup = [](const std::filesystem::path& folder) {
    return " (no backup of it was found in " + (folder / "backups").string() + ")";
  };
  const std::vector<RefusedFile> files{
      {"read-only",
       [](const std::filesystem::path& file) {
         write_database(file);
         std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
       },
       as_an_ordinary_user(), "the database file is read-only: "},
      {"damaged",
       [](const std::filesystem::path& file) {
         write_database(file);
         damage_a_page(file);
       },
       {},
       "the database file is damaged: ",
       no_backup},
      {"damaged, with backups beside it, the newest of them unusable",
       [](const std::filesystem::path& file) {
         const auto backups = file.parent_path() / "backups";
         std::filesystem::create_directories(backups);
         write_program_backup(file.parent_path() / "scratch.db", backups / "sound.db");
         for (const char* name : {"quorvel-20261201-080000.db", "quorvel-20261215-170500.db"}) {
           std::filesystem::copy_file(backups / "sound.db", backups / name);
         }
         write_database(file);
         for (const char* name : {"quorvel-20261216-090000-n1.db", "notes.db"}) {
           std::filesystem::copy_file(file, backups / name);
         }
         damage_a_page(file);
       },
       {},
       "the database file is damaged: ",
       [](const std::filesystem::path& folder) {
         return " (its newest usable backup is " +
                (folder / "backups" / "quorvel-20261215-170500.db").string() + ")";
       }},
      {"damaged in its header, with only backups that cannot be used",
       [](const std::filesystem::path& file) {
         write_database(file);
         std::filesystem::create_directories(file.parent_path() / "backups");
         std::filesystem::copy_file(file,
                                    file.parent_path() / "backups" / "quorvel-20261201-080000.db");
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes << "Not a database!";
       },
       {},
       "the database file is damaged: ",
       [](const std::filesystem::path& folder) {
         return " (none of the backups in " + (folder / "backups").string() + " can be used)";
       }},
      {"its page size impossible",
       [](const std::filesystem::path& file) {
         write_database(file);
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         bytes.seekp(16);
         bytes.put(0).put(3);
       },
       {},
       "the database file is damaged: ",
       no_backup},
      {"from a newer version",
       [](const std::filesystem::path& file) {
         write_database(file);
         SQLite::Database(file.string(), SQLite::OPEN_READWRITE)
             .exec("PRAGMA user_version=" + std::to_string(db::kStorageVersion + 1));
       },
       {},
       "the database file was written by a newer version of Quorvel CRM (storage version " +
           std::to_string(db::kStorageVersion + 1) + "; this one reads up to " +
           std::to_string(db::kStorageVersion) + ") and was left unchanged: "},
      {"damaged, with changes still in its journal",
       [](const std::filesystem::path& file) {
         write_database(file);
         leave_notes_in_the_journal(file);
         damage_a_page(file);
       },
       {},
       "the database file is damaged: ",
       no_backup},
  };
  for (const RefusedFile& refused : files) {
    ScratchFolder folder;
    const auto file = folder.path() / "quorvel.db";
    refused.prepare(file);
    const auto journal = folder.path() / "quorvel.db-wal";
    const std::string bytes = file_bytes(file);
    const std::string journal_bytes = file_bytes(journal);

    const auto run =
        DevHostProcess::run({"--db", file.string(), "--port", "0", "--no-launch"},
                            {{"XDG_DATA_HOME", folder.path().string()}}, refused.launcher);
    EXPECT_EQ(run.exit_status, kStartupFailureStatus) << refused.what << ": " << run.standard_error;
    EXPECT_EQ(run.standard_error, std::string("failed to initialize database: ") +
                                      refused.description + file.string() +
                                      refused.after(folder.path()) + "\n")
        << refused.what;
    EXPECT_TRUE(file_bytes(file) == bytes) << refused.what << ": the file was written to";
    EXPECT_TRUE(file_bytes(journal) == journal_bytes) << refused.what << ": the journal changed";
  }
}

TEST(DevHostStartup, AFullDiskIsSaidInWordsNamingTheFile) {
  // The full disk is a small memory file system of a mount namespace of the start's own.
  if (std::system("/usr/bin/unshare --user --map-root-user --mount true 2>/dev/null") != 0) {
    GTEST_SKIP() << "this machine gives no mount namespace to a test";
  }
  ScratchFolder folder;
  const auto disk = folder.path() / "disk";
  std::filesystem::create_directory(disk);
  const auto older = folder.path() / "older.db";
  // A file of an earlier layout, which the start must write to.
  SQLite::Database(older.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE)
      .exec(
          "CREATE TABLE practices (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL "
          "DEFAULT ''); INSERT INTO practices (name) VALUES ('Acme');");
  const std::string fill_the_disk =
      R"(mount -t tmpfs -o size=128k none "$0" && cp "$1" "$0/quorvel.db" && )"
      R"({ dd if=/dev/zero of="$0/filler" bs=1k 2>/dev/null; shift; exec "$@"; })";
  const auto file = disk / "quorvel.db";
  const auto run =
      DevHostProcess::run({"--db", file.string(), "--port", "0", "--no-launch"}, {},
                          {"/usr/bin/unshare", "--user", "--map-root-user", "--mount", "/bin/sh",
                           "-c", fill_the_disk, disk.string(), older.string()});
  EXPECT_EQ(run.exit_status, kStartupFailureStatus) << run.standard_error;
  EXPECT_EQ(run.standard_error,
            "failed to initialize database: the disk is full: there is no room to write " +
                file.string() + "\n");
}

// The cases are a missing value, a port above 65535, digits followed by a letter, an empty path
// and an unknown option. Status 2 keeps them apart from the start-up failures, which end with 101.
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
