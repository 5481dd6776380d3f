#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/export_summary.hpp"
#include "records/contact.hpp"
#include "records/field_log_lines.hpp"
#include "result/result.hpp"

namespace quorvel {

// One row of the contacts' CSV file: a contact, and the street and zip of its practice.
struct CsvContact {
  Contact contact;
  std::string street;
  std::string zip;
};

// The contacts a CSV file is written from, handed to `each` one at a time in the file's order.
using ContactSource = std::function<void(const std::function<void(const CsvContact&)>& each)>;

// Writes the contacts as CSV: UTF-8 with a byte-order mark (so that spreadsheet programs take
// accented names as such), one header row, CRLF line ends, values quoted as RFC 4180 asks when
// they hold a comma, a quote or a line break; the last e-mail as UTC, ISO 8601. Written under
// a temporary name beside `target`, then renamed; a failure leaves no partial file. Answers the
// number of contacts written; CSV cuts nothing.
Result<ExportSummary> write_contacts_csv(const ContactSource& contacts,
                                         const std::filesystem::path& target);

// The field log's lines as CSV, written as write_contacts_csv writes contacts: a practice's
// timeline, line by line.
std::string field_log_csv(const std::vector<FieldLogLine>& lines);

// Writes field_log_csv as write_contacts_csv writes its text; answers the number of lines.
Result<ExportSummary> write_field_log_csv(const std::vector<FieldLogLine>& lines,
                                          const std::filesystem::path& target);

}  // namespace quorvel
