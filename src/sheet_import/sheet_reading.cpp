#include "sheet_import/sheet_reading.hpp"

#include <utility>

#include "sheet_import/practice_groups.hpp"
#include "sheet_import/sheet_row.hpp"
#include "sheet_import/split_layout.hpp"
#include "sheet_import/stacked_layout.hpp"

namespace quorvel {

namespace {

// Whether the sheet's header row names the split-column layout; a sheet without one is read
// as stacked.
bool has_split_layout_header(const Sheet& sheet) {
  if (sheet.row_count() == 0) {
    return false;
  }
  sheet_import::SheetRow header;
  sheet_import::read_sheet_row(sheet, 0, header);
  return sheet_import::is_split_layout_header(header);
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
  read.practices = sheet_import::read_practice_groups(sheet,
                                                      has_split_layout_header(sheet)
                                                          ? &sheet_import::read_split_layout_row
                                                          : &sheet_import::read_stacked_layout_row,
                                                      read.name);
  read.selected = !read.practices.empty();
  return read;
}

}  // namespace quorvel
