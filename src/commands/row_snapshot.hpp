#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

// Rows kept whole, every column with its stored type, to be put back exactly as they were.
// `table` is always one of this program's own tables, never a name from a call.
namespace quorvel::snapshot {

// Row `id` of `table` as a JSON object of its columns.
std::string row_as_json(SQLite::Database& connection, const char* table, std::int64_t id);

// Writes a row kept by row_as_json back: inserted when its identifier names no row, else the
// row's every column set as it was. The row's other rows (its children) are never touched.
void put_row_back(SQLite::Database& connection, const std::string& table, const std::string& row);

}  // namespace quorvel::snapshot
