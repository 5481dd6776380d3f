#pragma once

#include <string>
#include <string_view>

#include "result/result.hpp"

namespace quorvel {

// Reads a CSV or TSV file (its bytes as they are on disk) as a workbook of one sheet named
// `sheet_name`, in the workbook reader's answer form, so that the import reads it through
// the same layouts: {"sheets":[{"name":…,"rows":[[cell,…],…]}]}. Every value is text; an
// empty value is null; rows are padded with nulls to the widest. The one error says why the
// file cannot be read. The workbook reader's limits on size, cells and text apply.
Result<std::string> read_delimited_file(std::string_view bytes, std::string_view sheet_name);

}  // namespace quorvel
