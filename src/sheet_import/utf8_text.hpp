#pragma once

#include <cstddef>
#include <string_view>

namespace quorvel::sheet_import {

// Texts here are well-formed UTF-8 (the JSON reader checks it); these step through them by
// code point, the unit in which the interface counted and tested characters.

// The code point that starts at `at`, and how many bytes it takes.
struct CodePoint {
  char32_t value;
  std::size_t length;
};

[[nodiscard]] CodePoint code_point_at(std::string_view text, std::size_t at);

// The code point that ends just before `end` (which must be past the text's start).
[[nodiscard]] CodePoint code_point_before(std::string_view text, std::size_t end);

[[nodiscard]] std::size_t code_point_count(std::string_view text);

}  // namespace quorvel::sheet_import
