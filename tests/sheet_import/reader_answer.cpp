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
    result.at(static_cast<std::size_t>(column - 'A')) = value;
  }
  return result;
}

std::string one_sheet_answer(const std::string& name, const json& rows) {
  json sheet = json::object();
  sheet["name"] = name;
  sheet["rows"] = rows;
  json answer = json::object();
  answer["sheets"] = json::array({sheet});
  return answer.dump();
}

SheetRead read_one_sheet(const std::string& name, const json& rows) {
  Result<std::vector<SheetRead>> sheets = read_sheets(one_sheet_answer(name, rows));
  if (!sheets || sheets->size() != 1) {
    ADD_FAILURE() << "the answer was not read as one sheet"
                  << (sheets ? std::string() : ": " + sheets.error().message);
    return {};
  }
  return std::move(sheets->front());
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
