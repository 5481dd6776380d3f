#pragma once

#include <cstddef>
#include <string>

#include "sheets/sheet.hpp"
#include "xlsx/cell_budget.hpp"
#include "xlsx/shared_strings.hpp"
#include "xlsx/sheet.hpp"

namespace quorvel::xlsx {

// Fills `sheet` with the rows of the sheet's content. Positions count from the top-left of the
// sheet's declared range (from its cells when it declares none); every row and column up to
// the last cell that holds a value is given, so a declared range far larger than the data
// costs nothing. A cell stored beyond the declared range widens it rather than being lost. The
// sheet's stored cells are taken from the budget. Throws PartError when the range, given in
// full in the readers' answer, cannot fit in what is left of it (the sheet fails alone and
// holds nothing); WorkbookError when the answer passes its size while the rows are added.
// `written_before` counts the answer's bytes outside this sheet, before it.
void fill_rows(Sheet& sheet, std::size_t written_before, SheetContent& content,
               const SharedStrings& strings, CellBudget& budget);

}  // namespace quorvel::xlsx
