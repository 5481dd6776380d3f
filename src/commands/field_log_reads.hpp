#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "records/field_log_lines.hpp"
#include "result/result.hpp"

// The field log read for the exports.
namespace quorvel {

// Whether the field log holds any activity.
bool has_activities(SQLite::Database& connection);

// Every activity, oldest first, handed to `each` one at a time, for the workbook's
// "Activities" sheet.
void each_activity_line(SQLite::Database& connection,
                        const std::function<void(const FieldLogLine&)>& each);

// The timelines of the practices `practice_ids` (each once), practice by practice in that
// order, each newest first; a practice that is not there refuses all.
Result<std::vector<FieldLogLine>> timeline_lines(DbState& state,
                                                 const std::vector<std::int64_t>& practice_ids);

// The visits the call plan has from `today` for `days` days, by day, then practice name;
// those overdue are planned on `today`.
Result<std::vector<PlannedVisit>> planned_visits(DbState& state, const std::string& today,
                                                 int days);

}  // namespace quorvel
