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

// A code point of two bytes or more; the functions below handle ASCII themselves, since most
// cells hold nothing else.
[[nodiscard]] CodePoint decode_sequence_at(std::string_view text, std::size_t at);
[[nodiscard]] CodePoint decode_sequence_before(std::string_view text, std::size_t end);

[[nodiscard]] inline CodePoint code_point_at(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  return byte < 0x80U ? CodePoint{byte, 1} : decode_sequence_at(text, at);
}

// The code point that ends just before `end` (which must be past the text's start).
[[nodiscard]] inline CodePoint code_point_before(std::string_view text, std::size_t end) {
  const auto byte = static_cast<unsigned char>(text[end - 1]);
  return byte < 0x80U ? CodePoint{byte, 1} : decode_sequence_before(text, end);
}

[[nodiscard]] std::size_t code_point_count(std::string_view text);

}  // namespace quorvel::sheet_import
