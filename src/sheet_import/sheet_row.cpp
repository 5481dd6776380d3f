#include "sheet_import/sheet_row.hpp"

#include <simdjson.h>

#include <algorithm>

#include "sheet_import/number_text.hpp"
#include "sheet_import/white_space.hpp"

namespace quorvel::sheet_import {

namespace {

using simdjson::dom::element_type;

// Reads the cell a value stands for into `cell` (which was empty); false when the value is
// no cell (a list or an object).
bool read_cell(const JsonValue& value, Cell& cell) {
  switch (value.type()) {
    case element_type::NULL_VALUE:
      return true;
    case element_type::INT64:
      // Every number of the interface was a double: a long integer rounds as it did there.
      cell.kind = Cell::Kind::kNumber;
      cell.number = static_cast<double>(value.get_int64().value_unsafe());
      return true;
    case element_type::UINT64:
      cell.kind = Cell::Kind::kNumber;
      cell.number = static_cast<double>(value.get_uint64().value_unsafe());
      return true;
    case element_type::DOUBLE:
      cell.kind = Cell::Kind::kNumber;
      cell.number = value.get_double().value_unsafe();
      return true;
    case element_type::STRING:
      cell.kind = Cell::Kind::kText;
      cell.text = value.get_string().value_unsafe();
      return true;
    case element_type::BOOL:
      cell.kind = Cell::Kind::kTruth;
      cell.truth = value.get_bool().value_unsafe();
      return true;
    case element_type::ARRAY:
    case element_type::OBJECT:
      break;
  }
  return false;
}

bool is_empty_or_empty_text(const Cell& cell) {
  return cell.kind == Cell::Kind::kEmpty || (cell.kind == Cell::Kind::kText && cell.text.empty());
}

}  // namespace

Result<Nothing> read_sheet_row(const JsonValue& value, SheetRow& row) {
  simdjson::dom::array cells;
  if (value.get_array().get(cells) != simdjson::SUCCESS) {
    return Error{"is not a list of cells"};
  }
  // Only the cells the last row set need clearing; the rest are still empty.
  std::fill_n(row.cells.begin(), std::min(row.width, kColumnsRead), Cell{});
  row.width = 0;
  row.blank = true;
  // Cells past column N are checked and then forgotten.
  Cell unread;
  for (const JsonValue cell_value : cells) {
    Cell& cell = row.width < kColumnsRead ? row.cells[row.width] : (unread = Cell{});
    if (!read_cell(cell_value, cell)) {
      const char* const found = cell_value.is_array() ? "a list" : "an object";
      return Error{"holds " + std::string(found) + " in cell " + std::to_string(row.width + 1) +
                   ", where only a value belongs"};
    }
    row.blank = row.blank && is_empty_or_empty_text(cell);
    ++row.width;
  }
  return Nothing{};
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
