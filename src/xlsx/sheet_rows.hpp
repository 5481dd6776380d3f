#pragma once

#include <cstddef>
#include <string>

#include "xlsx/cell_budget.hpp"
#include "xlsx/shared_strings.hpp"
#include "xlsx/sheet.hpp"

namespace quorvel::xlsx {

// Appends the sheet's rows as a JSON array of arrays. Positions count from the top-left of the
// sheet's declared range (from its cells when it declares none); every row and column up to the
// last cell that holds a value is given, blank ones as nulls, so a declared range far larger
// than the data costs nothing. A cell stored beyond the declared range widens it rather than
// being lost. The sheet's stored cells are taken from the budget. Throws PartError when the
// range, given in full, cannot fit in what is left of the answer (the sheet fails alone and
// writes nothing); WorkbookError when the answer passes its size while being written.
// `written_before` counts the answer's bytes written elsewhere, before `out`.
void append_rows(std::string& out, std::size_t written_before, SheetContent& content,
                 const SharedStrings& strings, CellBudget& budget);

}  // namespace quorvel::xlsx
