#include "lib/startup.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <glib.h>
#include <sqlite3.h>

#include <cstdint>
#include <exception>
#include <system_error>
#include <utility>
#include <vector>

#include "backup/backup_files.hpp"
#include "backup/restore_backup.hpp"
#include "db/init.hpp"
#include "db/quick_check.hpp"

namespace quorvel {

namespace {

// Another program holding the file for a moment (a backup tool, a second reader) is waited
// for rather than failing the start or the user's save; a file held longer than this is
// reported as locked.
constexpr int kBusyTimeoutMilliseconds = 5000;

Error failure(const char* step, const std::string& description) {
  return {std::string(step) + ": " + description};
}

// What the user is told about a file that failed the check: it is damaged, where it is, and
// the newest backup that can be put in its place (a backup that fails its own check would
// only bring the trouble back).
std::string damaged_file_description(const std::filesystem::path& file) {
  const std::filesystem::path data_dir = file.parent_path();
  const std::vector<backup::BackupFile> backups = backup::list_backups(data_dir);
  const std::string where = "the database file is damaged: " + file.string();
  if (backups.empty()) {
    return where + " (no backup of it was found in " + backup::backup_dir(data_dir).string() + ")";
  }
  for (const backup::BackupFile& candidate : backups) {
    if (backup::check_backup(candidate.path)) {
      return where + " (its newest usable backup is " + candidate.path.string() + ")";
    }
  }
  return where + " (none of the backups in " + backup::backup_dir(data_dir).string() +
         " can be used)";
}

// A file that was there before is checked before anything is written to it. While it is
// being checked, closing the connection leaves the write-ahead journal where it is instead
// of copying it into the file, so a file that fails is left exactly as it was found.
Result<Nothing> check_existing_file(SQLite::Database& connection,
                                    const std::filesystem::path& file) {
  sqlite3_db_config(connection.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (!db::passes_quick_check(connection)) {
    return Error{damaged_file_description(file)};
  }
  sqlite3_db_config(connection.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return Nothing{};
}

}  // namespace

std::optional<std::filesystem::path> app_data_dir() {
  const char* user_data_dir = g_get_user_data_dir();
  if (user_data_dir == nullptr || *user_data_dir == '\0') {
    return std::nullopt;
  }
  return std::filesystem::path(user_data_dir) / kAppIdentifier;
}

Result<std::unique_ptr<DbState>> open_app_database(const std::filesystem::path& data_dir) {
  // New directories get 0777 as reduced by the umask; an existing one is accepted.
  std::error_code error;
  std::filesystem::create_directories(data_dir, error);
  if (error) {
    return failure("failed to create app data dir", error.message());
  }
  return open_database_file(data_dir / kDatabaseFileName);
}

Result<std::unique_ptr<DbState>> open_default_database() {
  const std::optional<std::filesystem::path> data_dir = app_data_dir();
  if (!data_dir) {
    return Error{"failed to get app data dir: no per-user data directory is known"};
  }
  return open_app_database(*data_dir);
}

Result<std::unique_ptr<DbState>> open_database_file(const std::filesystem::path& file) {
  std::error_code no_size;
  const std::uintmax_t size = std::filesystem::file_size(file, no_size);
  const bool existing = !no_size && size > 0;
  std::optional<SQLite::Database> connection;
  try {
    connection.emplace(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                          SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
    connection->setBusyTimeout(kBusyTimeoutMilliseconds);
  } catch (const std::exception& error) {
    return failure("failed to open database", error.what());
  }
  // SQLite falls back to reading a file it may not write; every save would then fail.
  if (sqlite3_db_readonly(connection->getHandle(), "main") == 1) {
    return failure("failed to initialize database",
                   "the database file is read-only: " + file.string());
  }
  try {
    if (existing) {
      if (Result<Nothing> sound = check_existing_file(*connection, file); !sound) {
        return failure("failed to initialize database", sound.error().message);
      }
    }
    if (Result<Nothing> initialised = init(*connection); !initialised) {
      return failure("failed to initialize database", initialised.error().message);
    }
  } catch (const std::exception& error) {
    return failure("failed to initialize database", error.what());
  }
  return std::make_unique<DbState>(std::move(*connection));
}

}  // namespace quorvel
