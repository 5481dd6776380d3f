#pragma once

#include <SQLiteCpp/Database.h>

#include "result/result.hpp"

namespace quorvel {

// A 64 MiB page cache instead of SQLite's 2 MiB: the list reads and the statistics scan
// every contact, and with tens of thousands of them a small cache reads the same pages
// back from the file on every reload. Pages are only held once they have been read.
inline constexpr const char* kPageCachePragma = "PRAGMA cache_size=-65536;";

// Pragmas, the steps from the file's storage version to the current one (the first converts
// the older single-table layout), default templates. Fails with the first database error's
// text, leaving the file as it found it; a file from a newer version is refused untouched.
Result<Nothing> init(SQLite::Database& connection);

}  // namespace quorvel
