#include "json/json_string.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace quorvel {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when the bytes
// there are not one (overlong forms, surrogates and values above U+10FFFF included).
std::size_t utf8_sequence_length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const auto continuation = [&](std::size_t k) {
    return i + k < text.size() && (byte(k) & 0xC0U) == 0x80U;
  };
  const unsigned char lead = byte(0);
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    return continuation(1) ? 2 : 0;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (!continuation(1) || !continuation(2)) {
      return 0;
    }
    if (lead == 0xE0 && byte(1) < 0xA0) {
      return 0;  // overlong
    }
    // ED A0 80 would decode to U+D800, the first surrogate.
    if (lead == 0xED && byte(1) > 0x9F) {
      return 0;  // surrogate
    }
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (!continuation(1) || !continuation(2) || !continuation(3)) {
      return 0;
    }
    if (lead == 0xF0 && byte(1) < 0x90) {
      return 0;  // overlong
    }
    if (lead == 0xF4 && byte(1) > 0x8F) {
      return 0;  // above U+10FFFF
    }
    return 4;
  }
  return 0;
}

void append_escaped_byte(std::string& out, unsigned char byte) {
  switch (byte) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default: {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out.push_back(kHex[byte >> 4U]);
      out.push_back(kHex[byte & 0x0FU]);
    }
  }
}

// Printable ASCII other than the quote and the backslash: copied as it is.
constexpr bool plain_byte(unsigned char byte) {
  return byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\';
}

// Whether all eight bytes of `word` are plain, tested at once: most text is, and the
// lists hold megabytes of it.
constexpr bool plain_word(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  const auto has_zero_byte = [](std::uint64_t value) {
    return (value - kOnes) & ~value & kHighBits;
  };
  // A borrow out of a byte can wrongly flag the one above it, but only when the lower byte is
  // itself flagged, so the answer for the whole word stays exact.
  const std::uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighBits;
  const std::uint64_t special = below_space | (word & kHighBits) |
                                has_zero_byte(word ^ (kOnes * '"')) |
                                has_zero_byte(word ^ (kOnes * '\\'));
  return special == 0;
}

}  // namespace

void append_json_string_content(std::string& out, std::string_view text) {
  std::size_t run_start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    std::uint64_t word = 0;
    if (text.size() - i >= sizeof word) {
      // memcpy reads from any alignment, and byte order does not matter because the test only asks
      // whether some byte is special.
      std::memcpy(&word, text.data() + i, sizeof word);
      if (plain_word(word)) {
        i += sizeof word;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (plain_byte(byte)) {
      ++i;
      continue;
    }
    if (byte >= 0x80) {
      const std::size_t length = utf8_sequence_length(text, i);
      if (length > 0) {
        i += length;
        continue;
      }
    }
    // Everything from run_start up to i is good but not yet copied. For a"b the quote at 1 flushes
    // a, its escape follows, and run_start becomes 2. A bad sequence costs one byte at a time: a
    // text ending in E2 82 gives two replacement characters.
    out.append(text.data() + run_start, i - run_start);
    if (byte >= 0x80) {
      out.append(kReplacementCharacter);
    } else {
      append_escaped_byte(out, byte);
    }
    run_start = ++i;
  }
  out.append(text.data() + run_start, text.size() - run_start);
}

void append_json_string(std::string& out, std::string_view text) {
  out.push_back('"');
  append_json_string_content(out, text);
  out.push_back('"');
}

std::size_t json_string_bytes(std::string_view text) {
  // Most text is plain and written as it is, between its quotes.
  if (std::all_of(text.begin(), text.end(),
                  [](char c) { return plain_byte(static_cast<unsigned char>(c)); })) {
    return text.size() + 2;
  }
  thread_local std::string written;
  written.clear();
  append_json_string(written, text);
  return written.size();
}

}  // namespace quorvel
