#include "lib/startup.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <glib.h>

#include <exception>
#include <system_error>
#include <utility>

#include "db/init.hpp"

namespace quorvel {

namespace {

Error failure(const char* step, const std::string& description) {
  return {std::string(step) + ": " + description};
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

Result<std::unique_ptr<DbState>> open_database_file(const std::filesystem::path& file) {
  std::optional<SQLite::Database> connection;
  try {
    connection.emplace(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE |
                                          SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
  } catch (const std::exception& error) {
    return failure("failed to open database", error.what());
  }
  try {
    if (Result<Nothing> initialised = init(*connection); !initialised) {
      return failure("failed to initialize database", initialised.error().message);
    }
  } catch (const std::exception& error) {
    return failure("failed to initialize database", error.what());
  }
  return std::make_unique<DbState>(std::move(*connection));
}

}  // namespace quorvel
