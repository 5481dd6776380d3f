#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace quorvel {

// A read statement stepped through the engine's own interface. The list reads touch
// every column of tens of thousands of rows once; the library's per-column objects
// cost more than the values themselves there. Failures throw SQLite::Exception with
// the engine's message, like the library does.
class RowQuery {
 public:
  RowQuery(SQLite::Database& connection, const char* sql);
  ~RowQuery();
  RowQuery(const RowQuery&) = delete;
  RowQuery& operator=(const RowQuery&) = delete;

  // Gives the `?` parameter at `index` (from 1) its value, before the first step.
  void bind(int index, std::int64_t value);
  void bind(int index, const std::string& value);

  // Steps to the next row; false once there are no more.
  bool next();

  [[nodiscard]] std::int64_t integer(int column) const;
  // The column's bytes, embedded zero bytes included; NULL reads as empty text.
  [[nodiscard]] std::string text(int column) const;
  // The same bytes into `into`, whose storage is reused: a reader of many rows into the same
  // record allocates only for a value longer than any before.
  void read_text(int column, std::string& into) const;
  // The column's text, or nothing when it is NULL.
  [[nodiscard]] std::optional<std::string> optional_text(int column) const;

 private:
  sqlite3* connection_;
  sqlite3_stmt* statement_ = nullptr;
};

}  // namespace quorvel
