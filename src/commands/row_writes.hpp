#pragma once

#include <SQLiteCpp/Statement.h>

#include <cstdint>

#include "commands/db_state.hpp"
#include "result/result.hpp"

// The write shapes the record commands share.
namespace quorvel::row_writes {

// Updates the record's row when the record has an identifier, else inserts a new row, and
// answers the row's identifier. `bind_fields` binds the record's fields to the parameters
// both statements share, from 1 on; `update_sql` takes the identifier as its last parameter.
template <typename Record>
Result<std::int64_t> upsert(DbState& state, Record record, const char* update_sql,
                            const char* insert_sql,
                            void (*bind_fields)(SQLite::Statement&, const Record&)) {
  return state.run<std::int64_t>([&](SQLite::Database& connection) -> std::int64_t {
    if (record.id) {
      SQLite::Statement update(connection, update_sql);
      bind_fields(update, record);
      update.bind(update.getBindParameterCount(), *record.id);
      update.exec();
      return *record.id;
    }
    SQLite::Statement insert(connection, insert_sql);
    bind_fields(insert, record);
    insert.exec();
    return connection.getLastInsertRowid();
  });
}

// Runs `delete_sql`, whose one parameter is the row's identifier.
Result<Nothing> delete_by_id(DbState& state, const char* delete_sql, std::int64_t id);

}  // namespace quorvel::row_writes
