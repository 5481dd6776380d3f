#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

// What a merge did besides moving the records merged away into the store of deleted records:
// the rows it moved to the record kept and the kept record as it was, under the merge's
// change.
namespace quorvel::merge_log {

// Keeps row `id` of `table` ("practices" or "contacts"), the record kept, as it is now.
void keep_kept_record(SQLite::Database& connection, std::int64_t change, const char* table,
                      std::int64_t id);

// Moves every row of `child_table` under `from` to `to` (`parent_column` names the parent)
// and remembers each move; answers how many rows moved.
std::int64_t move_children(SQLite::Database& connection, std::int64_t change,
                           const char* child_table, const char* parent_column, std::int64_t from,
                           std::int64_t to);

// Once practices and contacts (JSON arrays of identifiers) are back from the store, the
// rows a merge moved away from them go back to them, when they are still where it put them.
void return_moved_children(SQLite::Database& connection, const std::string& practices,
                           const std::string& contacts);

// The record kept by the change's merge, if it was one, back as it was before the merge.
void put_kept_record_back(SQLite::Database& connection, std::int64_t change);

}  // namespace quorvel::merge_log
