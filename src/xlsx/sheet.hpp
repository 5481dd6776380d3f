#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "xlsx/archive.hpp"
#include "xlsx/cell_budget.hpp"
#include "xlsx/cell_ref.hpp"
#include "xlsx/shared_strings.hpp"
#include "xlsx/text_arena.hpp"

namespace quorvel::xlsx {

enum class CellKind : std::uint8_t { kNumber, kBoolean, kSharedString, kText };

// A cell that holds a value; empty and error cells are not kept.
struct StoredCell {
  std::uint32_t row;
  std::uint16_t column;
  CellKind kind;
  union {
    double number;
    bool boolean;
    std::uint32_t text;  // index into SharedStrings::texts or SheetContent::texts
  };
};

struct SheetContent {
  std::optional<CellRange> dimension;  // as the sheet declares it, if it does
  std::optional<CellRange> extent;     // of every cell element, with or without a value
  std::vector<StoredCell> cells;       // in the order the sheet stores them
  bool in_order = true;                // cells sorted by row, then column
  TextArena texts;                     // the sheet's own texts: inline and formula results
};

// Reads a worksheet part (or any sheet part with the same cell layout). Throws PartError when
// the part is missing or malformed, a cell refers to a shared string that is not there, or the
// sheet would take more cells than the budget has left; WorkbookError when its XML is too
// large or too deeply nested to read.
[[nodiscard]] SheetContent read_sheet(Archive& archive, const std::string& part,
                                      const SharedStrings& strings, bool date1904,
                                      const CellBudget& budget);

}  // namespace quorvel::xlsx
