#include "sheet_import/sheet_reading.hpp"

#include <cstdint>
#include <utility>

#include "records/field_log_lines.hpp"

#include "sheet_import/practice_groups.hpp"
#include "sheet_import/sheet_row.hpp"
#include "sheet_import/split_layout.hpp"
#include "sheet_import/stacked_layout.hpp"

namespace quorvel {

namespace {

// What the sheet's header row says it holds: the split-column layout, the field log an export
// wrote (no practices), or else the stacked layout.
enum class SheetKind : std::uint8_t { kStacked, kSplit, kFieldLog };

bool is_field_log_header(const sheet_import::SheetRow& header) {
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

SheetKind sheet_kind(const Sheet& sheet) {
  if (sheet.row_count() == 0) {
    return SheetKind::kStacked;
  }
  sheet_import::SheetRow header;
  sheet_import::read_sheet_row(sheet, 0, header);
  if (is_field_log_header(header)) {
    return SheetKind::kFieldLog;
  }
  return sheet_import::is_split_layout_header(header) ? SheetKind::kSplit : SheetKind::kStacked;
}

}  // namespace

// A sheet starts ticked exactly when it holds at least one practice.
SheetRead read_sheet(const Sheet& sheet) {
  SheetRead read;
  read.name = sheet.name();
  if (sheet.error()) {
    read.error = sheet.error();
    return read;
  }
  const SheetKind kind = sheet_kind(sheet);
  if (kind != SheetKind::kFieldLog) {
    read.practices = sheet_import::read_practice_groups(
        sheet,
        kind == SheetKind::kSplit ? &sheet_import::read_split_layout_row
                                  : &sheet_import::read_stacked_layout_row,
        read.name);
  }
  read.selected = !read.practices.empty();
  return read;
}

}  // namespace quorvel
