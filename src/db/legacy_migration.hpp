#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// True when `contacts` is the older single-table layout (people carrying their
// practice's fields), recognised by its `practice_name` column.
bool has_legacy_layout(SQLite::Database& connection);

// Splits the older single table into practices and contacts. Runs inside the
// caller's transaction; the `practices` table must exist.
void migrate_legacy_layout(SQLite::Database& connection);

}  // namespace quorvel::db
