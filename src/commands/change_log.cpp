#include "commands/change_log.hpp"

#include <SQLiteCpp/Statement.h>

#include <ctime>

namespace quorvel::changes {

std::string utc_text(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return {text, length};
}

void forget_expired(SQLite::Database& connection, const std::string& now) {
  // The times are all of one form, so text order is time order.
  SQLite::Statement forget(connection,
                           "DELETE FROM changes WHERE at < strftime('%Y-%m-%dT%H:%M:%SZ', ?, '-" +
                               std::to_string(kKeptDays) + " days')");
  forget.bind(1, now);
  forget.exec();
}

std::int64_t begin_change(SQLite::Database& connection, const std::string& now, const char* kind) {
  SQLite::Statement insert(connection, "INSERT INTO changes (at, kind) VALUES (?, ?)");
  insert.bind(1, now);
  insert.bind(2, kind);
  insert.exec();
  return connection.getLastInsertRowid();
}

std::string id_list(const std::vector<std::int64_t>& ids) {
  std::string list = "[";
  for (const std::int64_t id : ids) {
    if (list.size() > 1) {
      list += ',';
    }
    list += std::to_string(id);
  }
  return list + "]";
}

std::optional<std::int64_t> first_missing(SQLite::Database& connection, const std::string& table,
                                          const std::string& ids) {
  SQLite::Statement query(connection,
                          "SELECT value FROM json_each(?) WHERE NOT EXISTS (SELECT 1 "
                          "FROM " +
                              table + " WHERE id = value) LIMIT 1");
  query.bind(1, ids);
  if (query.executeStep()) {
    return query.getColumn(0).getInt64();
  }
  return std::nullopt;
}

}  // namespace quorvel::changes
