#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// Whether SQLite's quick check finds the file sound (every page readable, every tree well
// formed). False for a damaged file, its header included; a file that cannot be read for
// another reason (locked, say) throws the engine's error as any statement would.
bool passes_quick_check(SQLite::Database& connection);

}  // namespace quorvel::db
