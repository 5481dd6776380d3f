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

// What each entry of a contact's history records.
inline constexpr const char* kEntryEmailed = "emailed";  // written from the composer
inline constexpr const char* kEntryMarkedSent = "marked_sent";
inline constexpr const char* kEntryMarkedUnsent = "marked_unsent";
inline constexpr const char* kEntryNote = "note";

// The entries that date a contact's last e-mail, as a condition on the history table; the
// index of those entries is declared with it, so a query must use this text to find them.
inline constexpr const char* kSentEntryCondition = "kind IN ('emailed','marked_sent')";

void create_practices_table(SQLite::Database& connection);
void create_contacts_table(SQLite::Database& connection);
void create_templates_table(SQLite::Database& connection);
// Needs the contacts table in its current layout.
void create_history_table(SQLite::Database& connection);
// What the history tells beyond an entry's kind: when a note was changed or deleted, and a
// sent mark an import made; in the history and in the store of deleted records' copy of it.
// Needs both tables. A file that has the columns is left as it is.
void add_history_detail_columns(SQLite::Database& connection);
// The user's own details for letters: no row until they are first saved.
void create_sender_profile_table(SQLite::Database& connection);

}  // namespace quorvel::db
