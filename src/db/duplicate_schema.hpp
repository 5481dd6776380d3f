#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// Groups of likely duplicates the user said were none: each a kind and its records'
// identifiers. The identifiers name no row by reference, so a dismissal outlives a record's
// deletion and its undoing.
void create_dismissal_tables(SQLite::Database& connection);

// What each merge moved (a contact to the practice kept, a history entry to the contact kept)
// and the record kept as it was before (all columns, as a JSON object), so that its undo, or
// the restore of a record it merged away, puts them back.
void create_merge_log_tables(SQLite::Database& connection);

// The merge log made again to take the field log's rows a merge moves (a practice's
// activities, next steps and visit plan, a contact's places in activities); its rows are
// kept. A table's CHECK cannot be altered in place.
void widen_merge_moves_to_field_log(SQLite::Database& connection);

}  // namespace quorvel::db
