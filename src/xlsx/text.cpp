/*
 * Decodes the _xHHHH_ escapes of stored texts into UTF-8. append_unescaped copies the stretches
 * between escapes unchanged, reads each escape as a UTF-16 code unit through escape_at, joins
 * surrogate pairs and encodes the result with append_utf8.
 */
#include "xlsx/text.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace quorvel::xlsx {

namespace {

constexpr std::size_t kEscapeLength = 7;  // _xHHHH_
constexpr char32_t kReplacement = 0xFFFD;

// The code unit of an escape starting at `at`, if there is one.
std::optional<char16_t> escape_at(std::string_view text, std::size_t at) {
  // The length test comes first, so the fixed offsets stay inside the text; it also covers a
  // position at the very end, as after a final high surrogate.
  if (at + kEscapeLength > text.size() || text[at] != '_' || text[at + 1] != 'x' ||
      text[at + kEscapeLength - 1] != '_') {
    return std::nullopt;
  }
  unsigned value = 0;
  for (std::size_t i = at + 2; i < at + kEscapeLength - 1; ++i) {
    const char c = text[i];
    unsigned digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  // Four hex digits give at most 0xFFFF, so the cast loses nothing.
  return static_cast<char16_t>(value);
}

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void append_utf8(std::string& out, char32_t code_point) {
  if (code_point < 0x80) {
    out.push_back(static_cast<char>(code_point));
  } else if (code_point < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else if (code_point < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
  }
}

}  // namespace

// Decoded output is never scanned again: "_x005F_x0041_" gives "_" for its first seven characters,
// and the remaining "x0041_" has no leading underscore, so the result is the literal "_x0041_".
void append_unescaped(std::string& out, std::string_view stored) {
  std::size_t done = 0;
  for (std::size_t at = stored.find("_x"); at != std::string_view::npos;
       at = stored.find("_x", at)) {
    const auto unit = escape_at(stored, at);
    if (!unit) {
      // Not an escape: the characters stay in the pending stretch from done, and the search moves
      // on by one.
      ++at;
      continue;
    }
    out.append(stored.substr(done, at - done));
    at += kEscapeLength;
    char32_t code_point = *unit;
    if (is_high_surrogate(*unit)) {
      const auto low = escape_at(stored, at);
      if (low && is_low_surrogate(*low)) {
        // For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200, which is 0x1F600.
        code_point = 0x10000 + ((static_cast<char32_t>(*unit) - 0xD800) << 10) +
                     (static_cast<char32_t>(*low) - 0xDC00);
        at += kEscapeLength;
      } else {
        // Only the high half is consumed; an escape after it is decoded on its own in the next
        // turn.
        code_point = kReplacement;
      }
    } else if (is_low_surrogate(*unit)) {
      code_point = kReplacement;
    }
    append_utf8(out, code_point);
    done = at;
  }
  out.append(stored.substr(done));
}

}  // namespace quorvel::xlsx
