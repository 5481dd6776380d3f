#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "records/field_log_lines.hpp"
#include "result/result.hpp"

// The field log read for the exports.
namespace quorvel {

// Every activity, oldest first, for the workbook's "Activities" sheet.
Result<std::vector<FieldLogLine>> activity_lines(DbState& state);

// The timelines of the practices `practice_ids` (each once), practice by practice in that
// order, each newest first; a practice that is not there refuses all.
Result<std::vector<FieldLogLine>> timeline_lines(DbState& state,
                                                 const std::vector<std::int64_t>& practice_ids);

// The visits the call plan has from `today` for `days` days, by day, then practice name;
// those overdue are planned on `today`.
Result<std::vector<PlannedVisit>> planned_visits(DbState& state, const std::string& today,
                                                 int days);

}  // namespace quorvel
