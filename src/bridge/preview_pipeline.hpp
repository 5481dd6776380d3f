#pragma once

#include <string_view>
#include <vector>

#include "bridge/sheet_previews.hpp"
#include "result/result.hpp"

namespace quorvel {

// A workbook's sheets read into a preview with the reader and the reading of its sheets into
// practices running side by side: while one sheet is read into practices on a second thread,
// the reader writes the next. The error is the reader's for the whole file, or the first
// sheet's that is no sheet.
Result<std::vector<PreviewedSheet>> preview_workbook_sheets(std::string_view bytes);

}  // namespace quorvel
