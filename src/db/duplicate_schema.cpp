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
  // Both belong to the change of the merge, whose records merged away are in the store of
  // deleted records: its expiry or emptying takes these rows with it.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS merge_moves ("
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " child_table TEXT NOT NULL CHECK (child_table IN ('contacts','contact_history')),"
      " row_id INTEGER NOT NULL,"
      " from_parent INTEGER NOT NULL,"
      " to_parent INTEGER NOT NULL);"
      "CREATE INDEX IF NOT EXISTS idx_merge_moves_from ON merge_moves(child_table, from_parent);"
      "CREATE INDEX IF NOT EXISTS idx_merge_moves_change ON merge_moves(change_id);"
      "CREATE TABLE IF NOT EXISTS merge_kept ("
      " change_id INTEGER PRIMARY KEY REFERENCES changes(id) ON DELETE CASCADE,"
      " table_name TEXT NOT NULL CHECK (table_name IN ('practices','contacts')),"
      " row TEXT NOT NULL);");
}

void widen_merge_moves_to_field_log(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE merge_moves_widened ("
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " child_table TEXT NOT NULL CHECK (child_table IN ('contacts','contact_history',"
      "'activities','next_steps','practice_plans','activity_contacts')),"
      " row_id INTEGER NOT NULL,"
      " from_parent INTEGER NOT NULL,"
      " to_parent INTEGER NOT NULL);"
      "INSERT INTO merge_moves_widened SELECT change_id, child_table, row_id, from_parent, "
      "to_parent FROM merge_moves;"
      "DROP TABLE merge_moves;"
      "ALTER TABLE merge_moves_widened RENAME TO merge_moves;"
      "CREATE INDEX IF NOT EXISTS idx_merge_moves_from ON merge_moves(child_table, from_parent);"
      "CREATE INDEX IF NOT EXISTS idx_merge_moves_change ON merge_moves(change_id);");
}

}  // namespace quorvel::db
