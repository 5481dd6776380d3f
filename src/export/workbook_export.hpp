#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

#include "export/export_summary.hpp"
#include "records/field_log_lines.hpp"
#include "records/practice_with_contacts.hpp"
#include "result/result.hpp"

namespace quorvel {

// Writes every practice with its contacts as a workbook the import reads back: one sheet per
// category ("Uncategorized" for none), in the split-column layout, with the practice's notes
// and the contact's salutation in extra columns the import passes over. Written under a
// temporary name beside `target` and renamed, so a failure leaves no partial file. Answers the
// number of contacts written and of values cut at a cell's limit. When the field log has
// `activities`, they follow on a sheet of their own, "Activities", which the import passes
// over (a category of that name then takes "Activities (2)").
Result<ExportSummary> write_contacts_workbook(const std::vector<PracticeWithContacts>& practices,
                                              const std::vector<FieldLogLine>& activities,
                                              const std::filesystem::path& target);

}  // namespace quorvel
