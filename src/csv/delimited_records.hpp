#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "result/result.hpp"

namespace quorvel::csv {

using Record = std::vector<std::string>;

// The separator of a delimited text: whichever of comma, semicolon and tab occurs most often
// outside quotes in its first record; comma when none does, or on a tie.
char detect_separator(std::string_view text);

// Splits UTF-8 text into records the way RFC 4180 reads them: a quoted value may hold the
// separator, line breaks and doubled quotes; lines end in CRLF, LF or CR; a line break at the
// very end starts no record. A quote left open at the end of the file, or text between a
// closing quote and the next separator, is an error that names the line; so is a file past
// the reader's limits on lines, values (empty ones included) and values in a line.
Result<std::vector<Record>> read_records(std::string_view text, char separator);

}  // namespace quorvel::csv
