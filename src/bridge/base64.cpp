/*
 * Decodes Base64 by shifting six bits per character into a buffer and taking out a byte whenever
 * eight are waiting. A table built at compile time gives each character's value. A wrong length, a
 * foreign character or stray final bits yield nothing rather than partial output.
 */
#include "bridge/base64.hpp"

#include <array>
#include <cstdint>

namespace quorvel {

namespace {

// Zero cannot be the mark, because it is the value of 'A'.
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> make_alphabet() {
  std::array<int, 256> values{};
  values.fill(kNotInAlphabet);
  constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return values;
}

constexpr std::array<int, 256> kAlphabetValues = make_alphabet();

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  if (text.size() % 4 != 0) {
    return std::nullopt;
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') {
    // A non-empty text has at least four characters here, so size() - 2 is in range.
    padding = text[text.size() - 2] == '=' ? 2 : 1;
  }
  const std::size_t digits = text.size() - padding;

  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t buffer = 0;
  int buffered_bits = 0;
  for (std::size_t i = 0; i < digits; ++i) {
    const int value = kAlphabetValues[static_cast<unsigned char>(text[i])];
    if (value == kNotInAlphabet) {
      return std::nullopt;
    }
    // For "TWE=", 19 and 22 make 1238; shifted right by 4 that is 77, 'M'. Adding 4 then gives
    // 'a', with two zero bits left over.
    buffer = (buffer << 6U) | static_cast<std::uint32_t>(value);
    buffered_bits += 6;
    if (buffered_bits >= 8) {
      buffered_bits -= 8;
      bytes.push_back(static_cast<char>((buffer >> static_cast<unsigned>(buffered_bits)) & 0xFFU));
    }
  }
  // What is left over must be the zero bits that pad the last group.
  const std::uint32_t leftover_mask = (1U << static_cast<unsigned>(buffered_bits)) - 1U;
  if ((buffer & leftover_mask) != 0) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace quorvel
