#include "backup/write_backup.hpp"

#include <SQLiteCpp/Statement.h>

#include <chrono>
#include <exception>
#include <mutex>
#include <system_error>

#include "db/reader_connection.hpp"
#include "files/file_commit.hpp"

namespace quorvel::backup {

namespace {

constexpr std::chrono::hours kBackupInterval{24};

Error failed(const std::exception& error) {
  return Error{std::string("the backup could not be written: ") + error.what()};
}

}  // namespace

Result<BackupFile> write_backup(SQLite::Database& source, const std::filesystem::path& data_dir,
                                Clock::time_point now, const std::vector<std::string>& spared) {
  const std::filesystem::path folder = backup_dir(data_dir);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return Error{"the backup could not be written: cannot create " + folder.string() + ": " +
                 error.message()};
  }
  const std::filesystem::path temporary = files::temporary_beside(folder / "quorvel.db");
  try {
    SQLite::Statement vacuum(source, "VACUUM INTO ?");
    vacuum.bind(1, temporary.string());
    vacuum.exec();
  } catch (const std::exception& failure) {
    files::discard_file(temporary);
    // A copy that failed part-way (a full disk) leaves the journal SQLite kept of it.
    files::discard_file(temporary.string() + "-journal");
    return failed(failure);
  }
  // The name is chosen, the file put in place and the old ones let go as one step, so that
  // two backups written at once (one at start, one before a restore) never take one number.
  static std::mutex naming;
  const std::lock_guard<std::mutex> one_at_a_time(naming);
  const std::uint64_t sequence = next_sequence(list_backups(data_dir));
  const std::string name = backup_name(now, sequence);
  const std::filesystem::path target = folder / name;
  std::error_code no_size;
  const std::uintmax_t size = std::filesystem::file_size(temporary, no_size);
  if (Result<Nothing> committed = files::commit_file(temporary, target); !committed) {
    return Error{"the backup could not be written: " + committed.error().message};
  }
  std::vector<std::string> kept = spared;
  kept.push_back(name);
  prune_backups(data_dir, now, kept);
  return BackupFile{name, target, Clock::from_time_t(Clock::to_time_t(now)), no_size ? 0 : size,
                    sequence};
}

Result<BackupFile> back_up_file(const std::filesystem::path& database_file, Clock::time_point now) {
  try {
    SQLite::Database reader = db::open_reader(database_file);
    return write_backup(reader, database_file.parent_path(), now);
  } catch (const std::exception& failure) {
    return failed(failure);
  }
}

Result<std::optional<BackupFile>> back_up_if_due(const std::filesystem::path& database_file,
                                                 Clock::time_point now) {
  const std::filesystem::path data_dir = database_file.parent_path();
  try {
    SQLite::Database reader = db::open_reader(database_file);
    const std::optional<BackupFile> newest = newest_backup(data_dir);
    // A newest backup dated after now says the clock was set back (or the name was made by
    // hand): its date says nothing about when the data was last kept, so one is written.
    const bool due =
        newest ? now - newest->taken >= kBackupInterval || newest->taken > now
               : reader.execAndGet("SELECT EXISTS (SELECT 1 FROM practices)").getInt() != 0;
    if (!due) {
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
