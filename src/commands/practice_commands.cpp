#include "commands/practice_list.hpp"

#include <string>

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
  return state.run<Nothing>(
      [id](SQLite::Database& connection) { return records::delete_row<Practice>(connection, id); });
}

}  // namespace quorvel
