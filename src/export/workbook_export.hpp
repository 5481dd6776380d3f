#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/export_summary.hpp"
#include "records/field_log_lines.hpp"
#include "records/practice_with_contacts.hpp"
#include "result/result.hpp"

namespace quorvel {

// The records a workbook is written from, handed over one at a time as they are written.
struct WorkbookSource {
  // Every practice's category, each once, in the order of its first practice in the list.
  std::function<std::vector<std::string>()> categories;
  // The practices of `category` in list order, each with its contacts, handed to `each`.
  std::function<void(const std::string& category,
                     const std::function<void(const PracticeWithContacts&)>& each)>
      practices_of;
  // The field log's activities, oldest first, handed to `each`; empty when there are none.
  std::function<void(const std::function<void(const FieldLogLine&)>& each)> activities;
};

// Writes every practice with its contacts as a workbook the import reads back: one sheet per
// category ("Uncategorized" for none), in the split-column layout, with the practice's notes
// and the contact's salutation in extra columns the import passes over. Written under a
// temporary name beside `target` and renamed, so a failure leaves no partial file. Answers the
// number of contacts written and of values cut at a cell's limit. When the field log has
// activities, they follow on a sheet of their own, "Activities", which the import passes
// over (a category of that name then takes "Activities (2)"). The practices come from
// `source` one at a time, so memory stays flat whatever their number.
Result<ExportSummary> write_contacts_workbook(const WorkbookSource& source,
                                              const std::filesystem::path& target);

}  // namespace quorvel
