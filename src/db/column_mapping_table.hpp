#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// The column mappings the user chose, each under the header row of its sheet, so that the
// next file with the same headers is mapped the same way.
void create_column_mapping_table(SQLite::Database& connection);

}  // namespace quorvel::db
