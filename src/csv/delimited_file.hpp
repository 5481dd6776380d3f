#pragma once

#include <string>
#include <string_view>

#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// Reads a CSV or TSV file (its bytes as they are on disk) as the one sheet, named
// `sheet_name`, of a workbook, so that the import reads it through the same layouts. Every
// value is text; an empty value is an empty position; every row is as wide as the widest. The
// one error says why the file cannot be read. The workbook reader's limits on size, cells and
// text apply.
Result<Sheet> read_delimited_sheet(std::string_view bytes, std::string_view sheet_name);

// The same sheet as the readers' JSON answer (sheets/sheet_json.hpp): {"sheets":[SHEET]}.
Result<std::string> read_delimited_file(std::string_view bytes, std::string_view sheet_name);

}  // namespace quorvel
