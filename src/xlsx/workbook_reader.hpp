#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// The workbook's sheets handed to `each` one at a time, in order: a large workbook is never
// held whole. A sheet that cannot be read is handed over with its error. The error is the
// one for the whole call (the file is not a workbook, or a limit was passed), and may come
// after some sheets were handed over.
Result<Nothing> read_workbook_sheets(std::string_view bytes,
                                     const std::function<void(Sheet)>& each);

// The same sheets as the readers' JSON answer (sheets/sheet_json.hpp).
Result<std::string> read_workbook(std::string_view bytes);

}  // namespace quorvel
