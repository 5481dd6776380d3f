#pragma once

#include <string>
#include <string_view>

#include "result/result.hpp"

namespace quorvel::csv {

// The text of a file as UTF-8: UTF-8 with or without its byte-order mark, UTF-16 (either
// byte order) with its byte-order mark, and otherwise Windows-1252, the encoding spreadsheet
// programs on Windows save "CSV" in. Fails for UTF-16 that does not decode.
Result<std::string> decode_text(std::string_view bytes);

}  // namespace quorvel::csv
