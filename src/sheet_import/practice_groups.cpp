#include "sheet_import/practice_groups.hpp"

#include <cstddef>
#include <utility>

namespace quorvel::sheet_import {

std::vector<PracticeWithContacts> read_practice_groups(const Sheet& sheet, RowReader read_row,
                                                       const std::string& category) {
  std::vector<PracticeWithContacts> groups;
  SheetRow row;
  for (std::size_t index = 1; index < sheet.row_count(); ++index) {
    read_sheet_row(sheet, index, row);
    if (row.blank) {
      continue;
    }
    RowReading reading = read_row(row, !groups.empty(), category);
    if (auto* practice = std::get_if<Practice>(&reading)) {
      groups.push_back({std::move(*practice), {}});
    } else if (auto* contact = std::get_if<Contact>(&reading);
               contact != nullptr && !groups.empty()) {
      groups.back().contacts.push_back(std::move(*contact));
    }
  }
  // No layout opens a group for a practice without a name, but one would not be imported.
  std::erase_if(groups,
                [](const PracticeWithContacts& group) { return group.practice.name.empty(); });
  return groups;
}

}  // namespace quorvel::sheet_import
