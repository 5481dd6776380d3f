#pragma once

#include <optional>
#include <string>
#include <vector>

#include "xlsx/archive.hpp"

namespace quorvel::xlsx {

// Where one sheet of the workbook is stored, or why it cannot be read.
struct SheetEntry {
  std::string name;
  std::string part;     // the sheet's part, when it has cells to read
  bool chart = false;   // a chart sheet: no cells
  std::string problem;  // set when the sheet cannot be found
};

struct WorkbookIndex {
  std::vector<SheetEntry> sheets;  // in workbook order, hidden ones too
  std::optional<std::string> shared_strings_part;
  bool date1904 = false;
};

// Finds the workbook part through the package relationships and lists its sheets. Throws
// WorkbookError when the file holds no readable workbook.
[[nodiscard]] WorkbookIndex read_workbook_index(Archive& archive);

}  // namespace quorvel::xlsx
