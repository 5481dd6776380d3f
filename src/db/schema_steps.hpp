#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

namespace quorvel::db {

// The file's layout is the number of steps it has been through, kept in PRAGMA user_version.
// Files written before the number was kept read 0, whichever of the earlier layouts they
// hold: every step is written to leave a file that already has its change as it was.
inline constexpr int kStorageVersion = 10;

int stored_version(SQLite::Database& connection);

// Runs every step past `from`, oldest first, and records the version reached. Runs inside the
// caller's transaction, so a failure part-way leaves the file at the version it had.
void upgrade_to_current(SQLite::Database& connection, int from);

// Why a file whose version is past kStorageVersion is not opened.
std::string newer_version_refusal(const std::string& file, int version);

}  // namespace quorvel::db
