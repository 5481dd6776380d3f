/*
 * Runs a caller's delete statement with the id as parameter 1; an id without a row still succeeds.
 */
#include "commands/row_writes.hpp"

namespace quorvel::row_writes {

Result<Nothing> delete_by_id(DbState& state, const char* delete_sql, std::int64_t id) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement remove(connection, delete_sql);
    remove.bind(1, id);
    remove.exec();
    return Nothing{};
  });
}

}  // namespace quorvel::row_writes
