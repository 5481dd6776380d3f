#include "db/column_mapping_table.hpp"

namespace quorvel::db {

void create_column_mapping_table(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE IF NOT EXISTS column_mappings ("
      "headers TEXT PRIMARY KEY, "
      "fields TEXT NOT NULL, "
      "chosen_at TEXT NOT NULL DEFAULT (datetime('now')))");
}

}  // namespace quorvel::db
