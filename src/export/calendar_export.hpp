#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "export/export_summary.hpp"
#include "records/field_log_lines.hpp"
#include "result/result.hpp"

namespace quorvel {

// The planned visits as an iCalendar file (RFC 5545, written by libical): one all-day event
// per visit on its day, named after the practice, at its address, with the next step and
// the phone in its description. Each event's identifier stays the same for the same
// practice and day, so a calendar that imports the file again updates the event instead of
// doubling it. `stamp` is when the file is written.
std::string visits_calendar(const std::vector<PlannedVisit>& visits, std::time_t stamp);

// Writes visits_calendar under a temporary name beside `target`, then renames it; answers
// the number of events.
Result<ExportSummary> write_visits_calendar(const std::vector<PlannedVisit>& visits,
                                            const std::filesystem::path& target);

}  // namespace quorvel
