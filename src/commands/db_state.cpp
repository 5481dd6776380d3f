#include "commands/db_state.hpp"

#include <sqlite3.h>

namespace quorvel {

// SQLite's own name of the file is absolute, also when the connection was opened with a
// relative one.
DbState::DbState(SQLite::Database connection)
    : connection_(std::move(connection)),
      database_file_(sqlite3_db_filename(connection_.getHandle(), "main")) {}

bool DbState::poisoned() const { return poisoned_; }

}  // namespace quorvel
