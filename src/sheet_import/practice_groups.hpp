#pragma once

#include <string>
#include <variant>
#include <vector>

#include "records/contact.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_row.hpp"
#include "sheets/sheet.hpp"

namespace quorvel::sheet_import {

// A data row that is neither a practice nor one of its contacts.
struct SkippedRow {};

// What one data row of a sheet is, as a layout reads it.
using RowReading = std::variant<SkippedRow, Practice, Contact>;

// How a layout reads a row: told whether a practice is open for contacts to join, and given
// the sheet's name, which every practice takes as its category.
using RowReader = RowReading (*)(const SheetRow& row, bool group_open, const std::string& category);

// Walks a sheet's data rows (all but the first, the header) in order, leaving out blank ones:
// a practice row opens a new group, a contact row joins the open one.
std::vector<PracticeWithContacts> read_practice_groups(const Sheet& sheet, RowReader read_row,
                                                       const std::string& category);

}  // namespace quorvel::sheet_import
