#include "commands/merge_log.hpp"

#include <SQLiteCpp/Statement.h>

#include "commands/row_snapshot.hpp"

namespace quorvel::merge_log {
namespace {

// The rows of `kind` under :from that may join :kept.
std::string movable_rows(const ChildKind& kind) {
  std::string where = std::string(kind.table) + "." + kind.parent_column + " = :from";
  if (*kind.blocked_when != '\0') {
    std::string blocked = kind.blocked_when;
    for (auto at = blocked.find("kept"); at != std::string::npos;
         at = blocked.find("kept", at + 5)) {
      blocked.replace(at, 4, ":kept");
    }
    where += " AND NOT (" + blocked + ")";
  }
  return where;
}

// Whether any merge still remembers moving rows of `kind`: most records put back were never
// merged, and looking their thousands of identifiers up costs more than the undo's own rows.
bool remembers_moves(SQLite::Database& connection, const ChildKind& kind) {
  SQLite::Statement any(connection,
                        "SELECT EXISTS (SELECT 1 FROM merge_moves WHERE child_table = ?)");
  any.bind(1, kind.table);
  return any.executeStep() && any.getColumn(0).getInt() == 1;
}

void return_children(SQLite::Database& connection, const ChildKind& kind,
                     const std::string& parents) {
  if (!remembers_moves(connection, kind)) {
    return;
  }
  const std::string moved =
      std::string("SELECT row_id, from_parent, to_parent FROM merge_moves WHERE child_table = '") +
      kind.table + "' AND from_parent IN (SELECT value FROM json_each(?))";
  const std::string same_row =
      kind.row_column == nullptr
          ? std::string()
          : std::string(kind.table) + "." + kind.row_column + " = m.row_id AND ";
  SQLite::Statement back(connection, std::string("UPDATE ") + kind.table + " SET " +
                                         kind.parent_column + " = m.from_parent FROM (" + moved +
                                         ") m WHERE " + same_row + kind.table + "." +
                                         kind.parent_column + " = m.to_parent");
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

std::int64_t move_children(SQLite::Database& connection, std::int64_t change, const ChildKind& kind,
                           std::int64_t from, std::int64_t to) {
  const std::string rows = movable_rows(kind);
  const char* row = kind.row_column == nullptr ? kind.parent_column : kind.row_column;
  SQLite::Statement remember(
      connection, std::string("INSERT INTO merge_moves (change_id, child_table, row_id, "
                              "from_parent, to_parent) SELECT :change, :table, ") +
                      kind.table + "." + row + ", :from, :kept FROM " + kind.table + " WHERE " +
                      rows);
  remember.bind(":change", change);
  remember.bind(":table", kind.table);
  remember.bind(":from", from);
  remember.bind(":kept", to);
  remember.exec();
  SQLite::Statement move(connection, std::string("UPDATE ") + kind.table + " SET " +
                                         kind.parent_column + " = :kept WHERE " + rows);
  move.bind(":kept", to);
  move.bind(":from", from);
  return move.exec();
}

void return_moved_children(SQLite::Database& connection, const std::string& practices,
                           const std::string& contacts) {
  for (const ChildKind* kind :
       {&kMovedContacts, &kMovedActivities, &kMovedNextSteps, &kMovedPlans}) {
    return_children(connection, *kind, practices);
  }
  for (const ChildKind* kind : {&kMovedEntries, &kMovedActivityPlaces}) {
    return_children(connection, *kind, contacts);
  }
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
