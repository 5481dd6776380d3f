#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <optional>

#include "records/activity.hpp"

namespace quorvel {

// Stores `step` as the practice's open next step, logged with the activity `activity_id` if
// any; the step that was open is kept as replaced. Runs inside the caller's transaction.
// Answers the new step's identifier.
std::int64_t replace_open_step(SQLite::Database& connection, std::int64_t practice_id,
                               const PlannedStep& step, std::optional<std::int64_t> activity_id);

}  // namespace quorvel
