#pragma once

#include <functional>
#include <string_view>

#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// Whether the bytes are an OpenDocument spreadsheet: a zip whose first, unpacked entry is its
// "mimetype" naming one, as the format requires.
[[nodiscard]] bool looks_like_ods(std::string_view bytes);

// The spreadsheet's sheets (its tables) handed to `each` one at a time, in order, as the
// workbook reader hands over a workbook's: stored values, a date or time as its serial day
// number, repeated rows and columns spread out, covered cells of a merged range empty. The
// workbook reader's limits on size, cells and text apply; the error is the one for the whole
// file, and may come after some sheets were handed over.
Result<Nothing> read_ods_sheets(std::string_view bytes, const std::function<void(Sheet)>& each);

}  // namespace quorvel
