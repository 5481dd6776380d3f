#include "commands/row_snapshot.hpp"

#include <SQLiteCpp/Statement.h>

#include <string>
#include <vector>

namespace quorvel::snapshot {
namespace {

std::vector<std::string> columns_of(SQLite::Database& connection, const std::string& table) {
  SQLite::Statement query(connection, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
  query.bind(1, table);
  std::vector<std::string> columns;
  while (query.executeStep()) {
    columns.push_back(query.getColumn(0).getString());
  }
  return columns;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// The statements of one table, made from its columns as the file has them.
struct TableSql {
  std::string select;
  std::string put_back;
};

TableSql sql_of(SQLite::Database& connection, const std::string& table) {
  const std::vector<std::string> columns = columns_of(connection, table);
  std::string pairs;
  std::string updates;
  for (const std::string& column : columns) {
    const std::string separator = pairs.empty() ? "" : ",";
    pairs.append(separator).append("'").append(column).append("',").append(quoted(column));
    // `->>` gives a JSON text as text and a number as a number: each value comes back with
    // the type it was stored with.
    updates.append(separator).append(quoted(column)).append("=?1->>'$.").append(column).append("'");
  }
  return {"SELECT json_object(" + pairs + ") FROM " + quoted(table) + " WHERE id=?",
          "UPDATE " + quoted(table) + " SET " + updates + " WHERE id=?1->>'$.id'"};
}

}  // namespace

std::string row_as_json(SQLite::Database& connection, const char* table, std::int64_t id) {
  SQLite::Statement query(connection, sql_of(connection, table).select);
  query.bind(1, id);
  if (!query.executeStep()) {
    throw SQLite::Exception(std::string("no row ") + std::to_string(id) + " in " + table);
  }
  return query.getColumn(0).getString();
}

void put_values_back(SQLite::Database& connection, const std::string& table,
                     const std::string& row) {
  SQLite::Statement statement(connection, sql_of(connection, table).put_back);
  statement.bind(1, row);
  statement.exec();
}

}  // namespace quorvel::snapshot
