#pragma once

#include <string>

#include "xlsx/cell_budget.hpp"
#include "xlsx/shared_strings.hpp"
#include "xlsx/sheet.hpp"

namespace quorvel::xlsx {

// Appends the sheet's rows as a JSON array of arrays. Positions count from the top-left of the
// sheet's declared range (from its cells when it declares none); every row and column up to the
// last cell that holds a value is given, blank ones as nulls, so a declared range far larger
// than the data costs nothing. A cell stored beyond the declared range widens it rather than
// being lost. Throws WorkbookError when the cell budget or the answer size is passed.
void append_rows(std::string& out, SheetContent& content, const SharedStrings& strings,
                 CellBudget& budget);

}  // namespace quorvel::xlsx
