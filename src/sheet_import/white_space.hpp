#pragma once

#include <string_view>
#include <vector>

namespace quorvel::sheet_import {

// White space as the interface's scripts knew it (their `trim()` and `\s`): the ASCII tab,
// line feed, vertical tab, form feed, carriage return and space, the no-break space, every
// other space separator, the line and paragraph separators and the byte-order mark. Cells
// copied from web pages and word processors carry the wider ones.
[[nodiscard]] inline bool is_white_space(char32_t code_point) {
  switch (code_point) {
    case U'\t':
    case U'\n':
    case U'\v':
    case U'\f':
    case U'\r':
    case U' ':
    case U'\u00A0':
    case U'\u1680':
    case U'\u2028':
    case U'\u2029':
    case U'\u202F':
    case U'\u205F':
    case U'\u3000':
    case U'\uFEFF':
      return true;
    default:
      return code_point >= U'\u2000' && code_point <= U'\u200A';
  }
}

// The text without the white space at either end.
[[nodiscard]] std::string_view trim_white_space(std::string_view text);

[[nodiscard]] bool ends_with_white_space(std::string_view text);

// The pieces of the text between runs of white space, none of them empty.
[[nodiscard]] std::vector<std::string_view> words_of(std::string_view text);

}  // namespace quorvel::sheet_import
