#include "commands/next_step_store.hpp"

#include <SQLiteCpp/Statement.h>

namespace quorvel {

std::int64_t replace_open_step(SQLite::Database& connection, std::int64_t practice_id,
                               const PlannedStep& step, std::optional<std::int64_t> activity_id) {
  SQLite::Statement replaced(connection,
                             "UPDATE next_steps SET state='replaced', "
                             "closed_at=strftime('%Y-%m-%dT%H:%M:%SZ','now') WHERE "
                             "practice_id=? AND state='open'");
  replaced.bind(1, practice_id);
  replaced.exec();
  SQLite::Statement insert(connection,
                           "INSERT INTO next_steps (practice_id, activity_id, due, text) VALUES "
                           "(?, ?, ?, ?)");
  insert.bind(1, practice_id);
  if (activity_id) {
    insert.bind(2, *activity_id);
  }
  insert.bindNoCopy(3, step.due);
  insert.bindNoCopy(4, step.text);
  insert.exec();
  return connection.getLastInsertRowid();
}

}  // namespace quorvel
