#include "db/row_query.hpp"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace quorvel {

RowQuery::RowQuery(SQLite::Database& connection, const char* sql)
    : connection_(connection.getHandle()) {
  const int code = sqlite3_prepare_v2(connection_, sql, -1, &statement_, nullptr);
  if (code != SQLITE_OK) {
    throw SQLite::Exception(connection_, code);
  }
}

// This does not run if the constructor throws; a failed prepare leaves the statement null, so
// nothing is lost.
RowQuery::~RowQuery() { sqlite3_finalize(statement_); }

void RowQuery::bind(int index, std::int64_t value) {
  const int code = sqlite3_bind_int64(statement_, index, value);
  if (code != SQLITE_OK) {
    throw SQLite::Exception(connection_, code);
  }
}

void RowQuery::bind(int index, const std::string& value) {
  const int code = sqlite3_bind_text(statement_, index, value.data(),
                                     static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (code != SQLITE_OK) {
    throw SQLite::Exception(connection_, code);
  }
}

bool RowQuery::next() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) {
    return true;
  }
  if (code == SQLITE_DONE) {
    return false;
  }
  throw SQLite::Exception(connection_, code);
}

std::int64_t RowQuery::integer(int column) const {
  return sqlite3_column_int64(statement_, column);
}

std::string RowQuery::text(int column) const {
  std::string value;
  read_text(column, value);
  return value;
}

void RowQuery::read_text(int column, std::string& into) const {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (bytes == nullptr) {
    // Either a NULL or a failed conversion, which the engine reports as out of memory.
    if (sqlite3_column_type(statement_, column) != SQLITE_NULL) {
      throw SQLite::Exception(connection_, SQLITE_NOMEM);
    }
    into.clear();
    return;
  }
  into.assign(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> RowQuery::optional_text(int column) const {
  if (sqlite3_column_type(statement_, column) == SQLITE_NULL) {
    return std::nullopt;
  }
  return text(column);
}

}  // namespace quorvel
