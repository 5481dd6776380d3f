#include "db/duplicate_schema.hpp"

namespace quorvel::db {

void create_dismissal_tables(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE IF NOT EXISTS duplicate_dismissals ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " kind TEXT NOT NULL CHECK (kind IN ('practices','contacts')),"
      " dismissed_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));"
      "CREATE TABLE IF NOT EXISTS duplicate_dismissal_records ("
      " dismissal_id INTEGER NOT NULL REFERENCES duplicate_dismissals(id) ON DELETE CASCADE,"
      " record_id INTEGER NOT NULL,"
      " PRIMARY KEY (dismissal_id, record_id));");
}

void create_merge_log_tables(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE IF NOT EXISTS merges ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " kind TEXT NOT NULL CHECK (kind IN ('practices','contacts')),"
      " kept_id INTEGER NOT NULL,"
      " merged_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));"
      "CREATE TABLE IF NOT EXISTS merge_rows ("
      " merge_id INTEGER NOT NULL REFERENCES merges(id) ON DELETE CASCADE,"
      " table_name TEXT NOT NULL CHECK (table_name IN "
      "('practices','contacts','contact_history')),"
      " row_id INTEGER NOT NULL,"
      " row TEXT NOT NULL,"
      " PRIMARY KEY (merge_id, table_name, row_id));");
}

}  // namespace quorvel::db
