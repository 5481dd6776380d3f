#include <utility>

#include "commands/commands.hpp"
#include "commands/row_writes.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {

Result<std::vector<Practice>> get_practices(DbState& state) {
  return state.run<std::vector<Practice>>([](SQLite::Database& connection) {
    RowQuery query(connection, sql_rows::kSelectPractices);
    std::vector<Practice> practices;
    while (query.next()) {
      practices.push_back(sql_rows::practice_at(query));
    }
    return practices;
  });
}

Result<std::int64_t> upsert_practice(DbState& state, Practice practice) {
  return row_writes::upsert(
      state, std::move(practice),
      "UPDATE practices SET name=?, type_=?, veeva_id=?, phone=?, street=?, city=?, state=?, "
      "zip=?, category=?, notes=?, updated_at=datetime('now') WHERE id=?",
      sql_rows::kInsertPractice, sql_rows::bind_practice_texts);
}

Result<Nothing> delete_practice(DbState& state, std::int64_t id) {
  return row_writes::delete_by_id(state, "DELETE FROM practices WHERE id=?", id);
}

}  // namespace quorvel
