#include "commands/db_state.hpp"

namespace quorvel {

DbState::DbState(SQLite::Database connection)
    : connection_(std::move(connection)), database_file_(connection_.getFilename()) {}

bool DbState::poisoned() const { return poisoned_; }

}  // namespace quorvel
