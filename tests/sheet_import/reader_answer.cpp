#include "tests/sheet_import/reader_answer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvel::testing {

using nlohmann::json;

json row(const Cells& cells, std::size_t width) {
  json result = json::array();
  for (std::size_t index = 0; index < width; ++index) {
    result.push_back(nullptr);
  }
  for (const auto& [column, value] : cells) {
    // 'A' is index 0 and 'J' index 9. A letter beyond the width makes at() throw, and a repeated
    // letter keeps its last value.
    result.at(static_cast<std::size_t>(column - 'A')) = value;
  }
  return result;
}

Sheet sheet_of(const std::string& name, const json& rows) {
  std::size_t width = 0;
  for (const json& cells : rows) {
    width = std::max(width, cells.size());
  }
  Sheet sheet(name);
  sheet.set_width(width);
  for (const json& cells : rows) {
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const json& cell = cells[column];
      if (cell.is_number()) {
        sheet.add_number(column, cell.get<double>());
      } else if (cell.is_string()) {
        sheet.add_text(column, cell.get<std::string>());
      } else if (cell.is_boolean()) {
        sheet.add_truth(column, cell.get<bool>());
      } else if (!cell.is_null()) {
        ADD_FAILURE() << "no cell: " << cell;
      }
    }
    sheet.end_row();
  }
  sheet.finish();
  return sheet;
}

SheetRead read_one_sheet(const std::string& name, const json& rows) {
  return read_sheet(sheet_of(name, rows));
}

std::string json_text(const std::vector<PracticeWithContacts>& groups) {
  std::string text;
  for (const PracticeWithContacts& group : groups) {
    append_json(text, group);
    text += '\n';
  }
  return text;
}

}  // namespace quorvel::testing
