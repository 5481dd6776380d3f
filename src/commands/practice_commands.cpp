#include "commands/practice_list.hpp"

#include <string>

#include "commands/bulk_change.hpp"
#include "commands/commands.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {

std::vector<Practice> practices_by_name(SQLite::Database& connection) {
  // The identifier settles equal names, as in the contact list.
  static const std::string sql = records::select_sql<Practice>() + " ORDER BY name, id";
  RowQuery query(connection, sql.c_str());
  std::vector<Practice> practices;
  while (query.next()) {
    records::read_row(query, practices.emplace_back());
  }
  return practices;
}

Result<std::vector<Practice>> get_practices(DbState& state) {
  return state.run<std::vector<Practice>>(practices_by_name);
}

Result<std::int64_t> upsert_practice(DbState& state, Practice practice) {
  return state.run<std::int64_t>(
      [&](SQLite::Database& connection) { return records::save(connection, practice); });
}

Result<Nothing> delete_practice(DbState& state, std::int64_t id) {
  // Into the store with its contacts, as every delete: it can be restored for the days the
  // store keeps it.
  Result<ChangeDone> done = delete_practices_as_change(state, {id}, Missing::kNothingToDo);
  if (!done) {
    return std::move(done).error();
  }
  return Nothing{};
}

}  // namespace quorvel
