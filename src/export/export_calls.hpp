#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "export/export_summary.hpp"
#include "result/result.hpp"

// The exports' host calls: the host asks where the file goes, then writes it. The contacts'
// workbook and CSV file read their rows from the database as they are written (identifiers
// that name no contact are refused before the file is asked for); the other exports read
// their records when called and write them.
namespace quorvel {

// host.export_workbook {}: every practice and contact as a workbook the import reads back.
Result<ExportJob> export_workbook_call(DbState& state);
// host.export_selection_workbook {"ids": [contact id, …]}: those contacts, each under its
// practice, as the same workbook.
Result<ExportJob> export_selection_workbook_call(DbState& state,
                                                 const std::vector<std::int64_t>& ids);
// host.export_csv {"ids": [contact id, …]}: those contacts, in that order, as CSV.
Result<ExportJob> export_csv_call(DbState& state, const std::vector<std::int64_t>& ids);
// host.export_vcard {"ids": [contact id, …]}: those contacts, in that order, as vCard cards.
Result<ExportJob> export_vcard_call(DbState& state, const std::vector<std::int64_t>& ids);
// host.export_timeline_csv {"practice_ids": [practice id, …]}: those practices' timelines, in
// that order, as CSV.
Result<ExportJob> export_timeline_csv_call(DbState& state, const std::vector<std::int64_t>& ids);
// host.export_calendar {"today": date}: the visits planned for the four weeks from today as an
// iCalendar file.
Result<ExportJob> export_calendar_call(DbState& state, const std::string& today);

}  // namespace quorvel
