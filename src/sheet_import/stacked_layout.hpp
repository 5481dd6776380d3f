#pragma once

#include <string>

#include "sheet_import/practice_groups.hpp"
#include "sheet_import/sheet_row.hpp"

namespace quorvel::sheet_import {

// The stacked layout: a practice row with its name in capitals, then its contacts below it in
// the same columns.
RowReading read_stacked_layout_row(const SheetRow& row, bool group_open,
                                   const std::string& category);

}  // namespace quorvel::sheet_import
