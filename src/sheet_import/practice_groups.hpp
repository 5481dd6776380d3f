#pragma once

#include <string>
#include <variant>
#include <vector>

#include "records/contact.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "result/result.hpp"
#include "sheet_import/sheet_row.hpp"

namespace simdjson::dom {
class array;
}  // namespace simdjson::dom

namespace quorvel::sheet_import {

// A data row that is neither a practice nor one of its contacts.
struct SkippedRow {};

// What one data row of a sheet is, as a layout reads it.
using RowReading = std::variant<SkippedRow, Practice, Contact>;

// How a layout reads a row: told whether a practice is open for contacts to join, and given
// the sheet's name, which every practice takes as its category.
using RowReader = RowReading (*)(const SheetRow& row, bool group_open, const std::string& category);

// Walks a sheet's data rows (all but the first, the header) in order, leaving out blank ones:
// a practice row opens a new group, a contact row joins the open one. The error names the
// first row that is not a list of cells.
Result<std::vector<PracticeWithContacts>> read_practice_groups(const simdjson::dom::array& rows,
                                                               RowReader read_row,
                                                               const std::string& category);

}  // namespace quorvel::sheet_import
