#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "export/csv_export.hpp"
#include "export/workbook_export.hpp"
#include "records/contact.hpp"
#include "records/field_log_lines.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"

// What the export tests share: sources that hand over records held in memory, for testing
// the writers without a database (the records must outlive the sources), and reading a file.
namespace quorvel::testing {

// A practice of `name` in `category` with `contacts`, its other fields empty.
PracticeWithContacts practice_with(const std::string& name, const std::string& category,
                                   std::vector<Contact> contacts);

// `practices` in their given order, their categories in the order of their first practice,
// and `activities` when there are any.
WorkbookSource listed_practices(const std::vector<PracticeWithContacts>& practices,
                                const std::vector<FieldLogLine>& activities);

// `contacts` in their given order, each with the street and zip of its practice among
// `practices` (empty when it is not there).
ContactSource listed_contacts(const std::vector<Contact>& contacts,
                              const std::vector<Practice>& practices);

// The whole of `file`, as bytes.
std::string file_text(const std::filesystem::path& file);

// The CSV file write_contacts_csv writes of the listed contacts, as text.
std::string contacts_csv(const std::vector<Contact>& contacts,
                         const std::vector<Practice>& practices);

}  // namespace quorvel::testing
