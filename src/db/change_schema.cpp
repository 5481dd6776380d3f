#include "db/change_schema.hpp"

namespace quorvel::db {

void create_change_tables(SQLite::Database& connection) {
  // `at` is UTC in ISO 8601, from the program's clock, which the expiry compares with.
  // A mark's history entries are written by one statement and so have consecutive
  // identifiers: `first_entry` to `last_entry`, both null when the mark changed nothing.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS changes ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " at TEXT NOT NULL,"
      " kind TEXT NOT NULL CHECK (kind IN ('deleted','marked','category')),"
      " first_entry INTEGER,"
      " last_entry INTEGER);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS changed_marks ("
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " contact_id INTEGER NOT NULL,"
      " emailed INTEGER NOT NULL,"
      " updated_at TEXT NOT NULL);");
  connection.exec("CREATE INDEX IF NOT EXISTS idx_changed_marks ON changed_marks(change_id);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS changed_categories ("
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " practice_id INTEGER NOT NULL,"
      " category TEXT NOT NULL,"
      " updated_at TEXT NOT NULL);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_changed_categories ON changed_categories(change_id);");

  // The store. A record is either live or here, never both, so its own identifier is the
  // key. A contact that went with its practice (`with_practice` 1) comes back with it; one
  // deleted on its own is an entry of its own.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_practices ("
      " id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " name TEXT NOT NULL, type_ TEXT NOT NULL, veeva_id TEXT NOT NULL, phone TEXT NOT NULL,"
      " street TEXT NOT NULL, city TEXT NOT NULL, state TEXT NOT NULL, zip TEXT NOT NULL,"
      " category TEXT NOT NULL, notes TEXT NOT NULL, created_at TEXT NOT NULL,"
      " updated_at TEXT NOT NULL);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_practices_change ON deleted_practices(change_id);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_contacts ("
      " id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " with_practice INTEGER NOT NULL,"
      " practice_id INTEGER NOT NULL, salutation TEXT NOT NULL, first_name TEXT NOT NULL,"
      " last_name TEXT NOT NULL, title TEXT NOT NULL, email TEXT NOT NULL, phone TEXT NOT NULL,"
      " emailed INTEGER NOT NULL, notes TEXT NOT NULL, created_at TEXT NOT NULL,"
      " updated_at TEXT NOT NULL);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_contacts_change ON deleted_contacts(change_id);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_contacts_practice ON "
      "deleted_contacts(practice_id);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_history ("
      " id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " contact_id INTEGER NOT NULL, at TEXT NOT NULL, kind TEXT NOT NULL,"
      " template_category TEXT NOT NULL, template_title TEXT NOT NULL, subject TEXT NOT NULL,"
      " note TEXT NOT NULL);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_history_change ON deleted_history(change_id);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_history_contact ON deleted_history(contact_id);");
}

void fold_replaced_values_into_changes(SQLite::Database& connection) {
  // `before` holds what a mark or a category change replaced, as a JSON array of
  // [identifier, value, updated_at]: one value written, however many records it changed,
  // where the two tables wrote a row for each. Their rows are carried over, so every change
  // kept can still be taken back. A file that has the change already is left as it is.
  if (connection
          .execAndGet("SELECT COUNT(*) FROM pragma_table_info('changes') WHERE name = "
                      "'before'")
          .getInt() == 0) {
    connection.exec("ALTER TABLE changes ADD COLUMN before TEXT NOT NULL DEFAULT '[]';");
  }
  if (connection.tableExists("changed_marks")) {
    connection.exec(
        "UPDATE changes SET before = (SELECT json_group_array(json_array(contact_id, emailed, "
        "updated_at)) FROM changed_marks WHERE change_id = changes.id) WHERE kind = 'marked';");
    connection.exec("DROP TABLE changed_marks;");
  }
  if (connection.tableExists("changed_categories")) {
    connection.exec(
        "UPDATE changes SET before = (SELECT json_group_array(json_array(practice_id, category, "
        "updated_at)) FROM changed_categories WHERE change_id = changes.id) WHERE kind = "
        "'category';");
    connection.exec("DROP TABLE changed_categories;");
  }
}

}  // namespace quorvel::db
