#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// Groups of likely duplicates the user said were none: each a kind and its records'
// identifiers. The identifiers name no row by reference, so a dismissal outlives a record's
// deletion and its undoing.
void create_dismissal_tables(SQLite::Database& connection);

// The merges that can be undone: for each, every row it changed or removed as it was before
// (all columns, as a JSON object), so that undoing puts them back as they were.
void create_merge_log_tables(SQLite::Database& connection);

}  // namespace quorvel::db
