#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

#include "import/import_session.hpp"
#include "result/result.hpp"

namespace quorvel {

// A workbook's sheets read for a preview, with the reader and the counting of each sheet's
// practices running side by side: while one sheet is counted on a second thread, the reader
// reads the next. The error is the reader's for the whole file.
Result<std::vector<PreviewedSheet>> preview_workbook_sheets(std::string_view bytes);

// A CSV or TSV file's one sheet, named `sheet`.
Result<std::vector<PreviewedSheet>> preview_delimited_sheet(std::string_view bytes,
                                                            std::string_view sheet);

// The file at `path`, read as CSV or TSV by its extension (its one sheet named `sheet`), as
// a workbook otherwise.
Result<std::vector<PreviewedSheet>> preview_file(const std::filesystem::path& path,
                                                 std::string_view sheet);

}  // namespace quorvel
