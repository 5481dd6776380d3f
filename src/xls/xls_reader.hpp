#pragma once

#include <functional>
#include <string_view>

#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// Whether the bytes are an OLE compound document, the container of Excel 97-2003 workbooks,
// other than a password-protected .xlsx.
[[nodiscard]] bool looks_like_xls(std::string_view bytes);

// An Excel 97-2003 workbook's (.xls) worksheets handed to `each` one at a time, in order, as
// the workbook reader hands over a workbook's: stored values, a date or time as its serial day
// number in the workbook's date system. Read by Debian's libfreexl. The workbook reader's
// limits on size, cells and text apply; the error is the one for the whole file.
Result<Nothing> read_xls_sheets(std::string_view bytes, const std::function<void(Sheet)>& each);

}  // namespace quorvel
