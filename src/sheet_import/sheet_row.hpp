#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "sheets/sheet.hpp"

namespace quorvel::sheet_import {

// Column positions, counted from the first column of the sheet's used range. The layouts read
// columns A to N and nothing beyond.
enum class Column : std::size_t { kA, kB, kC, kD, kE, kF, kG, kH, kI, kJ, kK, kL, kM, kN };
inline constexpr std::size_t kColumnsRead = 14;

// One cell as the reader gives it. A text is a view into the reader's sheet.
struct Cell {
  enum class Kind : std::uint8_t { kEmpty, kNumber, kText, kTruth };
  Kind kind = Kind::kEmpty;
  bool truth = false;
  double number = 0;
  std::string_view text;
};

// A row's cells in columns A to N (a sheet that stops short of one reads as empty there), how
// many positions the row has in all (the sheet's width), and whether all of them are empty or
// the empty text.
struct SheetRow {
  std::array<Cell, kColumnsRead> cells;
  std::size_t width = 0;
  bool blank = true;

  [[nodiscard]] const Cell& at(Column column) const {
    return cells[static_cast<std::size_t>(column)];
  }
};

// A cell of the sheet as the layouts read it.
[[nodiscard]] Cell cell_of(const Sheet& sheet, const Sheet::Cell& stored);

// Reads row `index` (from 0) of the sheet into `row`, which holds the row read before it or
// none.
void read_sheet_row(const Sheet& sheet, std::size_t index, SheetRow& row);

// A cell as trimmed text. Numbers keep their shortest decimal form, so a ZIP code stored as a
// number has already lost its leading zeros; truth values read "true" and "false".
[[nodiscard]] std::string cell_text(const Cell& cell);

// Whether that text would be empty, found without making it.
[[nodiscard]] bool has_text(const Cell& cell);

[[nodiscard]] inline std::string text_at(const SheetRow& row, Column column) {
  return cell_text(row.at(column));
}

[[nodiscard]] inline bool has_text_at(const SheetRow& row, Column column) {
  return has_text(row.at(column));
}

}  // namespace quorvel::sheet_import
