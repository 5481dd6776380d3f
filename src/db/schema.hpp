#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// The columns of the contacts table, shared by its creation and by the table the
// older layout is converted into.
inline constexpr const char* kContactsColumns =
    "(id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " practice_id INTEGER NOT NULL REFERENCES practices(id) ON DELETE CASCADE,"
    " salutation TEXT NOT NULL DEFAULT '',"
    " first_name TEXT NOT NULL DEFAULT '',"
    " last_name TEXT NOT NULL DEFAULT '',"
    " title TEXT NOT NULL DEFAULT '',"
    " email TEXT NOT NULL DEFAULT '',"
    " phone TEXT NOT NULL DEFAULT '',"
    " emailed INTEGER NOT NULL DEFAULT 0,"
    " notes TEXT NOT NULL DEFAULT '',"
    " created_at TEXT NOT NULL DEFAULT (datetime('now')),"
    " updated_at TEXT NOT NULL DEFAULT (datetime('now')))";

inline constexpr const char* kCreatePracticeIndex =
    "CREATE INDEX IF NOT EXISTS idx_contacts_practice ON contacts(practice_id);";

void create_practices_table(SQLite::Database& connection);
void create_contacts_table(SQLite::Database& connection);
void create_templates_table(SQLite::Database& connection);

}  // namespace quorvel::db
