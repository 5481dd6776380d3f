#include "commands/db_state.hpp"

namespace quorvel {

DbState::DbState(SQLite::Database connection) : connection_(std::move(connection)) {}

bool DbState::poisoned() const { return poisoned_; }

}  // namespace quorvel
