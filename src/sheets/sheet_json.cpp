#include "sheets/sheet_json.hpp"

#include "json/json_number.hpp"
#include "json/json_string.hpp"

namespace quorvel {

namespace {

void append_cell(std::string& out, const Sheet& sheet, const Sheet::Cell& cell) {
  switch (cell.kind) {
    case Sheet::Cell::Kind::kNumber:
      append_json_number(out, sheet.number(cell));
      return;
    case Sheet::Cell::Kind::kText:
      append_json_string(out, sheet.text(cell));
      return;
    case Sheet::Cell::Kind::kTruth:
      out += Sheet::truth(cell) ? "true" : "false";
      return;
  }
}

void append_rows(std::string& out, const Sheet& sheet) {
  out += '[';
  for (std::size_t index = 0; index < sheet.row_count(); ++index) {
    out += index == 0 ? "[" : ",[";
    const std::span<const Sheet::Cell> cells = sheet.row(index);
    auto next = cells.begin();
    for (std::size_t column = 0; column < sheet.width(); ++column) {
      if (column > 0) {
        out += ',';
      }
      if (next != cells.end() && next->column == column) {
        append_cell(out, sheet, *next++);
      } else {
        out += "null";
      }
    }
    out += ']';
  }
  out += ']';
}

}  // namespace

void append_json(std::string& out, const Sheet& sheet) {
  out += "{\"name\":";
  append_json_string(out, sheet.name());
  if (sheet.error()) {
    out += ",\"error\":";
    append_json_string(out, *sheet.error());
  } else {
    out += ",\"rows\":";
    append_rows(out, sheet);
  }
  out += '}';
}

std::string sheets_json(const std::vector<Sheet>& sheets) {
  std::size_t bytes = kSheetsAnswerStart.size() + kSheetsAnswerEnd.size() + sheets.size();
  for (const Sheet& sheet : sheets) {
    bytes += sheet.json_bytes();
  }
  std::string out;
  out.reserve(bytes);
  out += kSheetsAnswerStart;
  for (std::size_t index = 0; index < sheets.size(); ++index) {
    if (index > 0) {
      out += ',';
    }
    append_json(out, sheets[index]);
  }
  out += kSheetsAnswerEnd;
  return out;
}

std::size_t json_number_bytes(double value) {
  thread_local std::string scratch;
  scratch.clear();
  append_json_number(scratch, value);
  return scratch.size();
}

std::size_t json_text_bytes(std::string_view text) { return json_string_bytes(text); }

std::size_t json_head_bytes(std::string_view name) {
  return std::string_view("{\"name\":").size() + json_text_bytes(name) +
         std::string_view(",\"rows\":").size();
}

}  // namespace quorvel
