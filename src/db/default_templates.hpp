#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// Stores the six starter templates when the template table is empty (a new file, or
// one whose templates were all deleted).
void seed_default_templates(SQLite::Database& connection);

}  // namespace quorvel::db
