#pragma once

#include <SQLiteCpp/Database.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The journal of changes that can be taken back, shared by the bulk commands, the deletes and
// the undo.
namespace quorvel::changes {

// How long a deleted record, and any change, can be taken back.
inline constexpr int kKeptDays = 30;

// "2027-01-03T09:30:00Z".
std::string utc_text(std::chrono::system_clock::time_point when);

// Forgets every change older than kKeptDays before `now`, with the records it keeps.
void forget_expired(SQLite::Database& connection, const std::string& now);

// Starts a change of `kind` (one of db/change_schema.hpp's) dated `now`; answers its number.
std::int64_t begin_change(SQLite::Database& connection, const std::string& now, const char* kind);

// The identifiers as a JSON array, which a statement reads with json_each(?): one bound value
// for any number of them.
std::string id_list(const std::vector<std::int64_t>& ids);

// The first of `ids` (a JSON array of them) that names no row of `table`.
std::optional<std::int64_t> first_missing(SQLite::Database& connection, const std::string& table,
                                          const std::string& ids);

}  // namespace quorvel::changes
