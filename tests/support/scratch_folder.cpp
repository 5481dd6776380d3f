/*
 * Gives tests a private folder for database files and a way to compare a database before and after
 * a call. A folder lives as long as its ScratchFolder, so connections to files in it should be
 * closed first.
 */
#include "tests/support/scratch_folder.hpp"

#include <SQLiteCpp/Statement.h>

#include <stdexcept>

namespace quorvel::testing {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X's, so it needs a writable string.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports failure without throwing, which matters in a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

SQLite::Database open_connection(const std::string& file) {
  return SQLite::Database(
      file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_URI | SQLite::OPEN_NOMUTEX);
}

std::string snapshot(SQLite::Database& connection) {
  std::string text;
  SQLite::Statement tables(connection,
                           "SELECT name, sql FROM sqlite_master WHERE type IN ('table','index') "
                           "AND name NOT LIKE 'sqlite_autoindex%' ORDER BY name");
  while (tables.executeStep()) {
    const std::string name = tables.getColumn(0).getString();
    text += tables.getColumn(1).getString() + "\n";
    // Indexes add their definition but have no rows to select.
    if (tables.getColumn(1).isNull() ||
        tables.getColumn(1).getString().rfind("CREATE TABLE", 0) != 0) {
      continue;
    }
    SQLite::Statement rows(connection, "SELECT * FROM \"" + name + "\" ORDER BY rowid");
    while (rows.executeStep()) {
      for (int i = 0; i < rows.getColumnCount(); ++i) {
        const SQLite::Column value = rows.getColumn(i);
        // Quotes keep the text 'NULL' apart from a real NULL.
        text += value.isNull() ? "NULL" : "'" + value.getString() + "'";
        text += '|';
      }
      text += '\n';
    }
  }
  return text;
}

}  // namespace quorvel::testing
