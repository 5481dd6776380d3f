#include "backup/restore_backup.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include <algorithm>
#include <exception>
#include <vector>

#include "backup/backup_layout.hpp"
#include "backup/write_backup.hpp"
#include "db/init.hpp"
#include "files/file_commit.hpp"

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

// The chosen backup, copied beside it and brought to today's layout by the start's own steps,
// ready to be copied over the program's data; the copy's name is in `scratch`.
Result<Nothing> prepare_copy(const std::filesystem::path& backup,
                             const std::filesystem::path& scratch) {
  try {
    SQLite::Database source(backup.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    SQLite::Database copy(scratch.string(),
                          SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX);
    if (Result<Nothing> copied = copy_over(copy, source); !copied) {
      return copied;
    }
    if (Result<Nothing> updated = init(copy); !updated) {
      return Error{"it could not be brought up to date: " + updated.error().message};
    }
    if (std::string difference = layout_difference(copy); !difference.empty()) {
      return Error{difference};
    }
    // Into the file itself, so that the copy over the program's data reads the file alone.
    copy.exec("PRAGMA journal_mode=DELETE;");
  } catch (const std::exception& error) {
    return Error{error.what()};
  }
  return Nothing{};
}

}  // namespace

Result<BackupSummary> check_backup(const std::filesystem::path& file) {
  try {
    SQLite::Database connection(file.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
    if (std::string problem = integrity_problem(connection); !problem.empty()) {
      return unusable(file, "it is damaged (" + problem + ")");
    }
    if (std::string foreign = foreign_layout(connection); !foreign.empty()) {
      return unusable(file, foreign);
    }
    return BackupSummary{connection.execAndGet("SELECT COUNT(*) FROM practices").getInt64(),
                         connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64()};
  } catch (const std::exception& error) {
    return unusable(file, error.what());
  }
}

Result<RestoreOutcome> restore_backup(DbState& state, const std::filesystem::path& data_dir,
                                      const std::string& name, Clock::time_point now) {
  const std::vector<BackupFile> backups = list_backups(data_dir);
  const auto chosen = std::find_if(backups.begin(), backups.end(),
                                   [&name](const BackupFile& file) { return file.name == name; });
  if (chosen == backups.end()) {
    return Error{"there is no backup named " + name};
  }
  if (Result<BackupSummary> sound = check_backup(chosen->path); !sound) {
    return std::move(sound).error();
  }
  const BackupFile& restored = *chosen;
  Result<Result<RestoreOutcome>> outcome = state.run<Result<RestoreOutcome>>(
      [&](SQLite::Database& connection) -> Result<RestoreOutcome> {
        // The backup being restored is spared by the keep-rule, however old it is.
        Result<BackupFile> safety = write_backup(connection, data_dir, now, {restored.name});
        if (!safety) {
          return Error{"nothing was restored: the current data could not be backed up first (" +
                       safety.error().message + ")"};
        }
        const std::filesystem::path scratch = files::temporary_beside(restored.path);
        Result<Nothing> prepared = prepare_copy(restored.path, scratch);
        Result<Nothing> copied = prepared;
        if (prepared) {
          SQLite::Database source(scratch.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
          copied = copy_over(connection, source);
        }
        files::discard_file(scratch);
        files::discard_file(scratch.string() + "-journal");
        if (!prepared) {
          return unusable(restored.path, prepared.error().message + "; nothing was restored");
        }
        if (!copied) {
          return Error{"nothing was restored: " + copied.error().message};
        }
        return RestoreOutcome{restored, *std::move(safety)};
      });
  if (!outcome) {
    return std::move(outcome).error();
  }
  return *std::move(outcome);
}

}  // namespace quorvel::backup
