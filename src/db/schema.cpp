#include "db/schema.hpp"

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

}  // namespace quorvel::db
