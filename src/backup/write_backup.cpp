/*
 * Writes a copy of the database to a temporary file beside its target and commits it under the
 * final name once it is complete. write_backup does this on a connection the caller supplies;
 * back_up_file and back_up_if_due open a read-only one of their own and take the database file's
 * parent as the data folder. Exceptions from SQLite become error results on the way out.
 */
#include "backup/write_backup.hpp"

#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <exception>
#include <system_error>

#include "files/file_commit.hpp"

namespace quorvel::backup {

namespace {

constexpr std::chrono::hours kBackupInterval{24};
// Another program's write lock is waited for this long before the backup gives up.
constexpr int kBusyTimeoutMilliseconds = 5000;

SQLite::Database open_reader(const std::filesystem::path& database_file) {
  // A read-only open does not create a missing database: the constructor throws, and both callers
  // catch that.
  SQLite::Database connection(database_file.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
  connection.setBusyTimeout(kBusyTimeoutMilliseconds);
  return connection;
}

Error failed(const std::exception& error) {
  return Error{std::string("the backup could not be written: ") + error.what()};
}

}  // namespace

Result<BackupFile> write_backup(SQLite::Database& source, const std::filesystem::path& data_dir,
                                Clock::time_point now) {
  const std::filesystem::path folder = backup_dir(data_dir);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return Error{"the backup could not be written: cannot create " + folder.string() + ": " +
                 error.message()};
  }
  // The names already in the folder are passed in so that a second backup within the same second
  // gets a suffix instead of the first one's name.
  const std::string name = backup_name(now, list_backups(data_dir));
  const std::filesystem::path target = folder / name;
  const std::filesystem::path temporary = files::temporary_beside(target);
  try {
    // Binding the path, rather than pasting it into the SQL, keeps a quote in a folder name from
    // breaking the statement.
    SQLite::Statement vacuum(source, "VACUUM INTO ?");
    vacuum.bind(1, temporary.string());
    vacuum.exec();
  } catch (const std::exception& failure) {
    // A failed VACUUM INTO can leave a partial file behind, so it is discarded before the error is
    // returned.
    files::discard_file(temporary);
    return failed(failure);
  }
  if (Result<Nothing> committed = files::commit_file(temporary, target); !committed) {
    return Error{"the backup could not be written: " + committed.error().message};
  }
  // Pruning waits until the new backup is committed, so a failed write costs no older backup.
  prune_backups(data_dir);
  std::error_code no_size;
  const std::uintmax_t size = std::filesystem::file_size(target, no_size);
  // The round trip through time_t drops the fraction of a second, to agree with the whole seconds
  // in the file name.
  return BackupFile{name, target, Clock::from_time_t(Clock::to_time_t(now)), no_size ? 0 : size};
}

Result<BackupFile> back_up_file(const std::filesystem::path& database_file, Clock::time_point now) {
  try {
    SQLite::Database reader = open_reader(database_file);
    return write_backup(reader, database_file.parent_path(), now);
  } catch (const std::exception& failure) {
    return failed(failure);
  }
}

Result<std::optional<BackupFile>> back_up_if_due(const std::filesystem::path& database_file,
                                                 Clock::time_point now) {
  const std::filesystem::path data_dir = database_file.parent_path();
  try {
    SQLite::Database reader = open_reader(database_file);
    const std::optional<BackupFile> newest = newest_backup(data_dir);
    // Once a backup exists only its age counts: exactly 24 hours is due, 23 hours 59 minutes is
    // not. The practices query runs only when there is none.
    const bool due =
        newest ? now - newest->taken >= kBackupInterval
               : reader.execAndGet("SELECT EXISTS (SELECT 1 FROM practices)").getInt() != 0;
    if (!due) {
      // An empty optional inside a successful result keeps "not due" apart from a failure.
      return std::optional<BackupFile>{};
    }
    Result<BackupFile> written = write_backup(reader, data_dir, now);
    if (!written) {
      return std::move(written).error();
    }
    return std::optional<BackupFile>{*std::move(written)};
  } catch (const std::exception& failure) {
    return failed(failure);
  }
}

}  // namespace quorvel::backup
