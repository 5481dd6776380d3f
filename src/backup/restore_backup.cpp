/*
 * Tests a backup file and copies its content over the live database. restore_backup finds the name
 * in the folder's list, has check_backup open and test the file, and then works inside state.run:
 * it writes a safety backup, copies the pages and runs init on the result. Each step returns early
 * on failure, so the copy is not reached unless both the check and the safety backup succeeded.
 */
#include "backup/restore_backup.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "backup/write_backup.hpp"
#include "db/init.hpp"

namespace quorvel::backup {

namespace {

Error unusable(const std::filesystem::path& file, const std::string& reason) {
  return Error{"the backup " + file.filename().string() + " cannot be used: " + reason};
}

// The first problem SQLite's integrity check reports, or nothing when it reports "ok".
std::string integrity_problem(SQLite::Database& connection) {
  // The argument 1 caps the report at one problem, so reading a single row is enough.
  SQLite::Statement check(connection, "PRAGMA integrity_check(1)");
  if (!check.executeStep()) {
    return "the integrity check gave no answer";
  }
  std::string answer = check.getColumn(0).getString();
  return answer == "ok" ? std::string() : answer;
}

bool has_expected_tables(SQLite::Database& connection) {
  // Table names are unique within a schema, so a count of 3 means that each of them exists; a
  // database without templates counts 2 and is refused.
  return connection
             .execAndGet(
                 "SELECT COUNT(*) FROM sqlite_schema WHERE type = 'table' AND name IN "
                 "('practices', 'contacts', 'templates')")
             .getInt() == 3;
}

// Copies every page of `source` over the program's database in one write transaction.
Result<Nothing> copy_over(SQLite::Database& target, SQLite::Database& source) {
  sqlite3_backup* copy =
      sqlite3_backup_init(target.getHandle(), "main", source.getHandle(), "main");
  // When the copy cannot start, SQLite leaves the error on the destination connection, so the text
  // is read from `target`.
  if (copy == nullptr) {
    return Error{sqlite3_errmsg(target.getHandle())};
  }
  // Minus one asks for all remaining pages in one step, so success is SQLITE_DONE here, not
  // SQLITE_OK.
  const int stepped = sqlite3_backup_step(copy, -1);
  // This has to run even after a failed step: it frees the backup object and rolls back an
  // unfinished copy. The step's result is examined first because it is the earlier cause.
  const int finished = sqlite3_backup_finish(copy);
  if (stepped != SQLITE_DONE) {
    return Error{sqlite3_errstr(stepped)};
  }
  if (finished != SQLITE_OK) {
    return Error{sqlite3_errstr(finished)};
  }
  return Nothing{};
}

}  // namespace

Result<BackupSummary> check_backup(const std::filesystem::path& file) {
  try {
    // A file that is not a database makes SQLite throw here or at the first query, and the catch
    // below turns that into a refusal. OPEN_NOMUTEX drops SQLite's own locking, which suits a
    // connection that does not leave this function.
    SQLite::Database connection(file.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    if (std::string problem = integrity_problem(connection); !problem.empty()) {
      return unusable(file, "it is damaged (" + problem + ")");
    }
    if (!has_expected_tables(connection)) {
      return unusable(file, "it holds no practices, contacts and templates tables");
    }
    return BackupSummary{connection.execAndGet("SELECT COUNT(*) FROM practices").getInt64(),
                         connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64()};
  } catch (const std::exception& error) {
    return unusable(file, error.what());
  }
}

Result<RestoreOutcome> restore_backup(DbState& state, const std::filesystem::path& data_dir,
                                      const std::string& name, Clock::time_point now) {
  // The name is looked up in the list rather than joined to the folder, so a name with path parts
  // in it finds nothing.
  const std::vector<BackupFile> backups = list_backups(data_dir);
  const auto chosen = std::find_if(backups.begin(), backups.end(),
                                   [&name](const BackupFile& file) { return file.name == name; });
  if (chosen == backups.end()) {
    return Error{"there is no backup named " + name};
  }
  if (Result<BackupSummary> sound = check_backup(chosen->path); !sound) {
    return std::move(sound).error();
  }
  // This refers to an element of `backups`, which must stay unchanged until the restore is done.
  const BackupFile& restored = *chosen;
  // Two results are nested: the outer one carries a failure of state.run itself, the inner one a
  // failure of a restore step.
  Result<Result<RestoreOutcome>> outcome = state.run<Result<RestoreOutcome>>(
      [&](SQLite::Database& connection) -> Result<RestoreOutcome> {
        // The safety backup has to come before the copy, while `connection` still holds the data
        // about to be replaced.
        Result<BackupFile> safety = write_backup(connection, data_dir, now);
        if (!safety) {
          return Error{"nothing was restored: the current data could not be backed up first (" +
                       safety.error().message + ")"};
        }
        SQLite::Database source(restored.path.string(),
                                SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
        if (Result<Nothing> copied = copy_over(connection, source); !copied) {
          return Error{"nothing was restored: " + copied.error().message};
        }
        // A backup from an older version gains the tables and columns added since.
        if (Result<Nothing> updated = init(connection); !updated) {
          return Error{"the backup was restored but could not be brought up to date: " +
                       updated.error().message};
        }
        return RestoreOutcome{restored, *std::move(safety)};
      });
  if (!outcome) {
    return std::move(outcome).error();
  }
  return *std::move(outcome);
}

}  // namespace quorvel::backup
