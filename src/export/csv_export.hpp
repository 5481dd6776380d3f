#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "export/export_summary.hpp"
#include "records/contact.hpp"
#include "records/practice.hpp"
#include "result/result.hpp"

namespace quorvel {

// The CSV text of the contacts in their given order: UTF-8 with a byte-order mark (so that
// spreadsheet programs take accented names as such), one header row, CRLF line ends, values
// quoted as RFC 4180 asks when they hold a comma, a quote or a line break. Each contact's street
// and zip come from its practice among `practices`; its last e-mail as UTC, ISO 8601.
std::string contacts_csv(const std::vector<Contact>& contacts,
                         const std::vector<Practice>& practices);

// Writes contacts_csv under a temporary name beside `target`, then renames it; a failure
// leaves no partial file. Answers the number of contacts written; CSV cuts nothing.
Result<ExportSummary> write_contacts_csv(const std::vector<Contact>& contacts,
                                         const std::vector<Practice>& practices,
                                         const std::filesystem::path& target);

}  // namespace quorvel
