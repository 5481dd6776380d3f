#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// True when `contacts` is the older single-table layout (people carrying their
// practice's fields), recognised by its `practice_name` column.
bool has_legacy_layout(SQLite::Database& connection);

// Splits the older single table into practices and contacts. Runs inside the
// caller's transaction; the `practices` table must exist. What an older program's conversion
// that stopped part-way left behind (its `contacts_new`, its copies of the practices) goes.
void migrate_legacy_layout(SQLite::Database& connection);

}  // namespace quorvel::db
