/*
 * Makes a random token as hexadecimal text and compares a presented token with the expected one.
 */
#include "access_token.hpp"

#include <cstdint>
#include <random>

namespace quorvel::devhost {

std::string new_access_token() {
  constexpr std::size_t kRandomWords = 4;  // 4 × 32 bits = 32 hex digits
  constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::random_device source;  // reads the kernel's random source on Linux
  std::string token;
  for (std::size_t word = 0; word < kRandomWords; ++word) {
    std::uint32_t bits = source();
    // Takes the low four bits first, so the word 0x1234abcd becomes "dcba4321".
    for (int digit = 0; digit < 8; ++digit) {
      token.push_back(kHexDigits[bits & 0xFU]);
      bits >>= 4U;
    }
  }
  return token;
}

bool token_matches(std::string_view expected, std::string_view given) {
  if (expected.size() != given.size()) {
    return false;
  }
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Differences pile up instead of ending the loop, so equal-length texts are walked to their
    // end.
    difference |= static_cast<unsigned char>(expected[i] ^ given[i]);
  }
  return difference == 0;
}

}  // namespace quorvel::devhost
