#pragma once

#include <SQLiteCpp/Database.h>

#include <optional>
#include <string>

namespace quorvel {

// Pragmas, schema, default templates, migration of the older single-table layout.
// Returns nothing on success or the first database error's text. Leaves the file as
// it found it when the migration fails.
std::optional<std::string> init(SQLite::Database& connection);

}  // namespace quorvel
