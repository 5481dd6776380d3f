/*
 * Formats numbers for JSON through std::to_chars, which ignores the locale, so the decimal
 * separator is a point everywhere.
 */
#include "json/json_number.hpp"

#include <array>
#include <charconv>

namespace quorvel {

void append_json_number(std::string& out, std::int64_t value) {
  std::array<char, 24> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  // to_chars writes no terminating zero, so result.ptr marks the end.
  out.append(digits.data(), result.ptr);
}

void append_json_number(std::string& out, double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

}  // namespace quorvel
