#include "db/schema.hpp"

#include <SQLiteCpp/Statement.h>

#include <string>

namespace quorvel::db {

void create_practices_table(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE IF NOT EXISTS practices ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " name TEXT NOT NULL DEFAULT '',"
      " type_ TEXT NOT NULL DEFAULT '',"
      " veeva_id TEXT NOT NULL DEFAULT '',"
      " phone TEXT NOT NULL DEFAULT '',"
      " street TEXT NOT NULL DEFAULT '',"
      " city TEXT NOT NULL DEFAULT '',"
      " state TEXT NOT NULL DEFAULT '',"
      " zip TEXT NOT NULL DEFAULT '',"
      " category TEXT NOT NULL DEFAULT '',"
      " notes TEXT NOT NULL DEFAULT '',"
      " created_at TEXT NOT NULL DEFAULT (datetime('now')),"
      " updated_at TEXT NOT NULL DEFAULT (datetime('now')));");
}

void create_contacts_table(SQLite::Database& connection) {
  connection.exec(std::string("CREATE TABLE IF NOT EXISTS contacts ") + kContactsColumns + ";");
  connection.exec(kCreatePracticeIndex);
}

void create_templates_table(SQLite::Database& connection) {
  connection.exec(
      "CREATE TABLE IF NOT EXISTS templates ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " category TEXT NOT NULL DEFAULT '',"
      " title TEXT NOT NULL DEFAULT '',"
      " subject TEXT NOT NULL DEFAULT '',"
      " body TEXT NOT NULL DEFAULT '',"
      " created_at TEXT NOT NULL DEFAULT (datetime('now')),"
      " updated_at TEXT NOT NULL DEFAULT (datetime('now')));");
}

void create_history_table(SQLite::Database& connection) {
  // Times are UTC in ISO 8601 with the zone written out, so that the interface reads them as
  // UTC. A template is kept as its category and title at the time, not as a reference: the
  // entry stays readable after the template is changed or deleted.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS contact_history ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,"
      " at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')),"
      " kind TEXT NOT NULL CHECK (kind IN ('emailed','marked_sent','marked_unsent','note')),"
      " template_category TEXT NOT NULL DEFAULT '',"
      " template_title TEXT NOT NULL DEFAULT '',"
      " subject TEXT NOT NULL DEFAULT '',"
      " note TEXT NOT NULL DEFAULT '');");
  // By contact: the panel's list, and the cascade when a contact goes.
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_history_contact ON contact_history(contact_id, at);");
  // Only the entries that date the last e-mail: the contact lists look up each contact's
  // latest one without passing its notes and unmarkings.
  connection.exec(std::string("CREATE INDEX IF NOT EXISTS idx_history_sent ON "
                              "contact_history(contact_id, at) WHERE ") +
                  kSentEntryCondition + ";");
}

void create_sender_profile_table(SQLite::Database& connection) {
  // One row at most: the CHECK keeps a second profile from ever appearing.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS sender_profile ("
      " id INTEGER PRIMARY KEY CHECK (id = 1),"
      " name TEXT NOT NULL DEFAULT '',"
      " company TEXT NOT NULL DEFAULT '',"
      " phone TEXT NOT NULL DEFAULT '',"
      " signature TEXT NOT NULL DEFAULT '',"
      " updated_at TEXT NOT NULL DEFAULT (datetime('now')));");
}

void add_history_detail_columns(SQLite::Database& connection) {
  struct Column {
    const char* name;
    const char* definition;
  };
  // The store of deleted records keeps a deleted contact's history whole, details too.
  for (const char* table : {"contact_history", "deleted_history"}) {
    for (const Column& column : {Column{"edited_at", "TEXT NOT NULL DEFAULT ''"},
                                 Column{"deleted_at", "TEXT NOT NULL DEFAULT ''"},
                                 Column{"by_import", "INTEGER NOT NULL DEFAULT 0"}}) {
      SQLite::Statement present(connection,
                                "SELECT COUNT(*) FROM pragma_table_info(?) WHERE name=?");
      present.bind(1, table);
      present.bind(2, column.name);
      present.executeStep();
      if (present.getColumn(0).getInt() == 0) {
        connection.exec(std::string("ALTER TABLE ") + table + " ADD COLUMN " + column.name + " " +
                        column.definition);
      }
    }
  }
}

}  // namespace quorvel::db
