#include "sheet_import/sheet_row.hpp"

#include <algorithm>

#include "sheet_import/number_text.hpp"
#include "sheet_import/white_space.hpp"

namespace quorvel::sheet_import {

Cell cell_of(const Sheet& sheet, const Sheet::Cell& stored) {
  Cell cell;
  switch (stored.kind) {
    case Sheet::Cell::Kind::kNumber:
      cell.kind = Cell::Kind::kNumber;
      cell.number = sheet.number(stored);
      break;
    case Sheet::Cell::Kind::kText:
      cell.kind = Cell::Kind::kText;
      cell.text = sheet.text(stored);
      break;
    case Sheet::Cell::Kind::kTruth:
      cell.kind = Cell::Kind::kTruth;
      cell.truth = Sheet::truth(stored);
      break;
  }
  return cell;
}

void read_sheet_row(const Sheet& sheet, std::size_t index, SheetRow& row) {
  std::fill(row.cells.begin(), row.cells.end(), Cell{});
  row.width = sheet.width();
  row.blank = true;
  for (const Sheet::Cell& stored : sheet.row(index)) {
    const Cell cell = cell_of(sheet, stored);
    row.blank = row.blank && cell.kind == Cell::Kind::kText && cell.text.empty();
    // Cells past column N are looked at only for whether the row is blank.
    if (stored.column < kColumnsRead) {
      row.cells[stored.column] = cell;
    }
  }
}

std::string cell_text(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kEmpty:
      return {};
    case Cell::Kind::kNumber:
      return number_text(cell.number);
    case Cell::Kind::kText:
      return std::string(trim_white_space(cell.text));
    case Cell::Kind::kTruth:
      return cell.truth ? "true" : "false";
  }
  return {};
}

bool has_text(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kEmpty:
      return false;
    case Cell::Kind::kText:
      return !trim_white_space(cell.text).empty();
    case Cell::Kind::kNumber:
    case Cell::Kind::kTruth:
      return true;
  }
  return false;
}

}  // namespace quorvel::sheet_import
