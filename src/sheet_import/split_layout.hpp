#pragma once

#include <string>

#include "sheet_import/practice_groups.hpp"
#include "sheet_import/sheet_row.hpp"

namespace quorvel::sheet_import {

// The split-column layout: practice rows fill columns A to H, contact rows columns I to N.

// A header row whose tenth cell names the contact ("Contact Name") marks this layout.
[[nodiscard]] bool is_split_layout_header(const SheetRow& header);

RowReading read_split_layout_row(const SheetRow& row, bool group_open, const std::string& category);

}  // namespace quorvel::sheet_import
