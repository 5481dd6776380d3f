#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>

namespace quorvel::db {

// A read-only connection of its own on `database_file`, for long reads off the main thread (a
// backup, an export) that must not hold the process's one connection: the file is in WAL mode,
// so it reads while that connection writes. Another program's write lock is waited for a
// while before a read gives up.
SQLite::Database open_reader(const std::filesystem::path& database_file);

}  // namespace quorvel::db
