#include "commands/merge_log.hpp"

#include <SQLiteCpp/Statement.h>

#include "commands/row_snapshot.hpp"

namespace quorvel::merge_log {
namespace {

// Each kind of moved row and the column that names its parent.
struct ChildKind {
  const char* table;
  const char* parent_column;
};

constexpr ChildKind kMovedContacts{"contacts", "practice_id"};
constexpr ChildKind kMovedEntries{"contact_history", "contact_id"};

void return_children(SQLite::Database& connection, const ChildKind& kind,
                     const std::string& parents) {
  const std::string moved =
      std::string("SELECT row_id, from_parent, to_parent FROM merge_moves WHERE child_table = '") +
      kind.table + "' AND from_parent IN (SELECT value FROM json_each(?))";
  SQLite::Statement back(connection, std::string("UPDATE ") + kind.table + " SET " +
                                         kind.parent_column + " = m.from_parent FROM (" + moved +
                                         ") m WHERE " + kind.table + ".id = m.row_id AND " +
                                         kind.table + "." + kind.parent_column + " = m.to_parent");
  back.bind(1, parents);
  back.exec();
  SQLite::Statement forget(
      connection, std::string("DELETE FROM merge_moves WHERE child_table = '") + kind.table +
                      "' AND from_parent IN (SELECT value FROM json_each(?))");
  forget.bind(1, parents);
  forget.exec();
}

}  // namespace

void keep_kept_record(SQLite::Database& connection, std::int64_t change, const char* table,
                      std::int64_t id) {
  SQLite::Statement keep(connection,
                         "INSERT INTO merge_kept (change_id, table_name, row) VALUES (?, ?, ?)");
  keep.bind(1, change);
  keep.bind(2, table);
  keep.bind(3, snapshot::row_as_json(connection, table, id));
  keep.exec();
}

std::int64_t move_children(SQLite::Database& connection, std::int64_t change,
                           const char* child_table, const char* parent_column, std::int64_t from,
                           std::int64_t to) {
  SQLite::Statement remember(connection,
                             std::string("INSERT INTO merge_moves (change_id, child_table, row_id, "
                                         "from_parent, to_parent) SELECT ?, ?, id, ?, ? FROM ") +
                                 child_table + " WHERE " + parent_column + " = ?");
  remember.bind(1, change);
  remember.bind(2, child_table);
  remember.bind(3, from);
  remember.bind(4, to);
  remember.bind(5, from);
  remember.exec();
  SQLite::Statement move(connection, std::string("UPDATE ") + child_table + " SET " +
                                         parent_column + " = ? WHERE " + parent_column + " = ?");
  move.bind(1, to);
  move.bind(2, from);
  return move.exec();
}

void return_moved_children(SQLite::Database& connection, const std::string& practices,
                           const std::string& contacts) {
  return_children(connection, kMovedContacts, practices);
  return_children(connection, kMovedEntries, contacts);
}

void put_kept_record_back(SQLite::Database& connection, std::int64_t change) {
  SQLite::Statement kept(connection, "SELECT table_name, row FROM merge_kept WHERE change_id = ?");
  kept.bind(1, change);
  if (kept.executeStep()) {
    snapshot::put_values_back(connection, kept.getColumn(0).getString(),
                              kept.getColumn(1).getString());
  }
}

}  // namespace quorvel::merge_log
