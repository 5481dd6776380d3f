#include "sheet_import/sheet_reading.hpp"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <utility>

#include "json/json_document.hpp"
#include "records/field_log_lines.hpp"
#include "sheet_import/practice_groups.hpp"
#include "sheet_import/sheet_row.hpp"
#include "sheet_import/split_layout.hpp"
#include "sheet_import/stacked_layout.hpp"

namespace quorvel {

namespace {

using sheet_import::SheetRow;

// What the sheet's header row says it holds: the split-column layout, the field log an export
// wrote (no practices), or else the stacked layout.
enum class SheetKind : std::uint8_t { kStacked, kSplit, kFieldLog };

bool is_field_log_header(const SheetRow& header) {
  if (header.width != kActivitiesSheetHeader.size()) {
    return false;
  }
  for (std::size_t column = 0; column < kActivitiesSheetHeader.size(); ++column) {
    if (sheet_import::text_at(header, static_cast<sheet_import::Column>(column)) !=
        kActivitiesSheetHeader.at(column)) {
      return false;
    }
  }
  return true;
}

Result<SheetKind> sheet_kind(const simdjson::dom::array& rows) {
  if (rows.begin() == rows.end()) {
    return SheetKind::kStacked;
  }
  SheetRow header;
  if (const Result<Nothing> read = sheet_import::read_sheet_row(*rows.begin(), header); !read) {
    return Error{"row 1 " + read.error().message};
  }
  if (is_field_log_header(header)) {
    return SheetKind::kFieldLog;
  }
  return sheet_import::is_split_layout_header(header) ? SheetKind::kSplit : SheetKind::kStacked;
}

Result<std::vector<PracticeWithContacts>> read_rows(const std::optional<JsonValue>& rows,
                                                    const std::string& category) {
  simdjson::dom::array row_values;
  if (!rows || rows->get_array().get(row_values) != simdjson::SUCCESS) {
    return Error{"the sheet has no list of rows"};
  }
  const Result<SheetKind> kind = sheet_kind(row_values);
  if (!kind) {
    return kind.error();
  }
  if (*kind == SheetKind::kFieldLog) {
    return std::vector<PracticeWithContacts>{};
  }
  return sheet_import::read_practice_groups(row_values,
                                            *kind == SheetKind::kSplit
                                                ? &sheet_import::read_split_layout_row
                                                : &sheet_import::read_stacked_layout_row,
                                            category);
}

// One sheet; it starts ticked exactly when it holds at least one practice. A sheet the reader
// could not read keeps the reader's error; one whose rows cannot be read gets its own.
SheetRead read_sheet(simdjson::dom::object sheet_value, std::string name) {
  SheetRead sheet;
  sheet.name = std::move(name);
  if (const std::optional<JsonValue> error = find_key(sheet_value, "error")) {
    std::string_view message;
    sheet.error = error->get_string().get(message) == simdjson::SUCCESS
                      ? std::string(message)
                      : std::string("the reader's error for this sheet is not a text");
    return sheet;
  }
  Result<std::vector<PracticeWithContacts>> practices =
      read_rows(find_key(sheet_value, "rows"), sheet.name);
  if (!practices) {
    sheet.error = std::move(practices).error().message;
    return sheet;
  }
  sheet.practices = std::move(*practices);
  sheet.selected = !sheet.practices.empty();
  return sheet;
}

// The sheet at `position` (from 0) of the reader's answer; the error is for an entry that
// is no sheet at all.
Result<SheetRead> read_sheet_value(const JsonValue& sheet_value, std::size_t position) {
  const std::string place = std::to_string(position + 1);
  simdjson::dom::object sheet_object;
  if (sheet_value.get_object().get(sheet_object) != simdjson::SUCCESS) {
    return Error{"sheet " + place + " of the file reader's answer is not an object"};
  }
  const std::optional<JsonValue> name = find_key(sheet_object, "name");
  std::string_view name_text;
  if (!name || name->get_string().get(name_text) != simdjson::SUCCESS) {
    return Error{"sheet " + place + " of the file reader's answer has no name"};
  }
  return read_sheet(sheet_object, std::string(name_text));
}

}  // namespace

Result<SheetRead> SheetObjectReader::read(std::string_view sheet_object) {
  // The parser reads past the end of its text; the copy leaves it room to, in memory that
  // serves every sheet of the file.
  padded_.reserve(sheet_object.size() + simdjson::SIMDJSON_PADDING);
  padded_.assign(sheet_object);
  const std::optional<JsonValue> value = parse_json_into(parser_, padded_, true);
  if (!value) {
    return Error{"sheet " + std::to_string(sheets_read_ + 1) +
                 " of the file reader's answer is not JSON"};
  }
  return read_sheet_value(*value, sheets_read_++);
}

}  // namespace quorvel
