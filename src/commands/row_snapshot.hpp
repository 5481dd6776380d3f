#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

// A row's values kept whole, every column with its stored type, to be put back exactly as
// they were.
// `table` is always one of this program's own tables, never a name from a call.
namespace quorvel::snapshot {

// Row `id` of `table` as a JSON object of its columns.
std::string row_as_json(SQLite::Database& connection, const char* table, std::int64_t id);

// Sets every column of the row kept by row_as_json as it was, when the row is there; its
// children are not touched.
void put_values_back(SQLite::Database& connection, const std::string& table,
                     const std::string& row);

}  // namespace quorvel::snapshot
