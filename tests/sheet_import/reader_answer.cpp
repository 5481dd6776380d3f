/*
 * Builds sheet JSON for the tests, reads it through a fresh SheetObjectReader, and prints practice
 * groups one per line.
 */
#include "tests/sheet_import/reader_answer.hpp"

#include <gtest/gtest.h>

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

std::string sheet_object(const std::string& name, const json& rows) {
  json sheet = json::object();
  sheet["name"] = name;
  sheet["rows"] = rows;
  return sheet.dump();
}

SheetRead read_one_sheet(const std::string& name, const json& rows) {
  Result<SheetRead> sheet = SheetObjectReader().read(sheet_object(name, rows));
  if (!sheet) {
    ADD_FAILURE() << "the object was not read as a sheet: " << sheet.error().message;
    // ADD_FAILURE does not stop the test, so the caller gets an empty sheet.
    return {};
  }
  return std::move(*sheet);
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
