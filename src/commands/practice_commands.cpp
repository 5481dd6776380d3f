#include <SQLiteCpp/Statement.h>

#include "commands/commands.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {

CommandResult<std::vector<Practice>> get_practices(DbState& state) {
  return state.run<std::vector<Practice>>([](SQLite::Database& connection) {
    RowQuery query(connection, sql_rows::kSelectPractices);
    std::vector<Practice> practices;
    while (query.next()) {
      practices.push_back(sql_rows::practice_at(query));
    }
    return practices;
  });
}

CommandResult<std::int64_t> upsert_practice(DbState& state, Practice practice) {
  return state.run<std::int64_t>([&](SQLite::Database& connection) -> std::int64_t {
    if (practice.id) {
      SQLite::Statement update(
          connection,
          "UPDATE practices SET name=?, type_=?, veeva_id=?, phone=?, street=?, city=?, state=?, "
          "zip=?, category=?, notes=?, updated_at=datetime('now') WHERE id=?");
      sql_rows::bind_practice_texts(update, practice);
      update.bind(11, *practice.id);
      update.exec();
      return *practice.id;
    }
    SQLite::Statement insert(connection, sql_rows::kInsertPractice);
    sql_rows::bind_practice_texts(insert, practice);
    insert.exec();
    return connection.getLastInsertRowid();
  });
}

CommandResult<Nothing> delete_practice(DbState& state, std::int64_t id) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement remove(connection, "DELETE FROM practices WHERE id=?");
    remove.bind(1, id);
    remove.exec();
    return Nothing{};
  });
}

}  // namespace quorvel
