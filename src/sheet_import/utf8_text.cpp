/*
 * Decodes and counts UTF-8 by the bit patterns of its bytes: a lead byte tells the length, and
 * continuation bytes have 10 as their top bits. Nothing here validates, so malformed text gives
 * meaningless values. The backward step finds the lead byte and then leaves the decoding to the
 * forward one.
 */
#include "sheet_import/utf8_text.hpp"

#include <algorithm>

namespace quorvel::sheet_import {

namespace {

unsigned char byte_at(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

bool is_continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

// How many bytes a sequence takes, from its first byte.
std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80U) {
    return 1;
  }
  if (lead < 0xE0U) {
    return 2;
  }
  return lead < 0xF0U ? 3 : 4;
}

}  // namespace

CodePoint decode_sequence_at(std::string_view text, std::size_t at) {
  const unsigned char lead = byte_at(text, at);
  // Clamped to the bytes left, so a sequence cut short is not read past the end.
  const std::size_t length = std::min(sequence_length(lead), text.size() - at);
  if (length == 1) {
    return {lead, 1};
  }
  // The lead byte keeps 7 - length bits of the value; each continuation byte adds six.
  char32_t value = lead & (0x7FU >> length);
  // For "é" (C3 A9) the lead leaves 3, and 3 * 64 + 0x29 gives 0xE9.
  for (std::size_t index = 1; index < length; ++index) {
    value = (value << 6U) | (byte_at(text, at + index) & 0x3FU);
  }
  return {value, length};
}

CodePoint decode_sequence_before(std::string_view text, std::size_t end) {
  // An `end` of 0 would wrap around here.
  std::size_t start = end - 1;
  while (start > 0 && is_continuation(byte_at(text, start))) {
    --start;
  }
  return {decode_sequence_at(text, start).value, end - start};
}

std::size_t code_point_count(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) {
    return !is_continuation(static_cast<unsigned char>(byte));
  }));
}

}  // namespace quorvel::sheet_import
