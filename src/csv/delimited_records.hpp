#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.hpp"

namespace quorvel::csv {

using Record = std::vector<std::string>;

// The separator of a delimited text: whichever of comma, semicolon and tab occurs most often
// outside quoted values in its first record after any blank lines; comma when none does, or
// on a tie.
char detect_separator(std::string_view text);

// The separator that a first line such as "sep=;" names, as Excel writes it for other
// locales' separators; that line is then taken off the front of `text`, since it is no data.
// Nothing, and `text` as it was, without such a line.
std::optional<char> declared_separator(std::string_view& text);

// Splits UTF-8 text into records the way RFC 4180 reads them: a quoted value may hold the
// separator, line breaks and doubled quotes; lines end in CRLF, LF or CR; a line break at the
// very end starts no record. A quote left open at the end of the file, or text between a
// closing quote and the next separator, is an error that names the line; so is a file past
// the reader's limits on lines, values (empty ones included) and values in a line. Lines are
// counted from `first_line`, for a text that is the rest of a file.
Result<std::vector<Record>> read_records(std::string_view text, char separator,
                                         std::size_t first_line = 1);

}  // namespace quorvel::csv
