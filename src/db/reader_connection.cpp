#include "db/reader_connection.hpp"

namespace quorvel::db {

namespace {

constexpr int kBusyTimeoutMilliseconds = 5000;

}  // namespace

SQLite::Database open_reader(const std::filesystem::path& database_file) {
  SQLite::Database connection(database_file.string(), SQLite::OPEN_READONLY | SQLite::OPEN_NOMUTEX);
  connection.setBusyTimeout(kBusyTimeoutMilliseconds);
  return connection;
}

}  // namespace quorvel::db
