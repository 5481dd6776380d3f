#include "sheet_import/number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace quorvel::sheet_import {

namespace {

// Where the decimal point may stand, counted from before the first digit, for the plain form:
// up to 21 digits before it, or up to 5 zeros between it and the first digit.
constexpr int kLastPlainPoint = 21;
constexpr int kFirstPlainPoint = -5;

// Whole numbers below this are exact, and their text is their digits. Most number cells are
// such: phone numbers, ZIP codes.
constexpr double kExactWholeNumbers = 9007199254740992.0;  // 2**53

}  // namespace

std::string number_text(double value) {
  if (value == 0) {
    return "0";
  }
  if (std::abs(value) < kExactWholeNumbers && std::trunc(value) == value) {
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(),
                                       static_cast<std::int64_t>(value));
    return {digits.data(), written.ptr};
  }
  // The shortest round-trip digits, as "-d.ddde+XX": split into the digits and the position
  // of the decimal point after the first `point` of them.
  std::array<char, 32> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                     std::chars_format::scientific);
  std::string_view scientific(buffer.data(), static_cast<std::size_t>(written.ptr - buffer.data()));
  const bool negative = scientific.front() == '-';
  if (negative) {
    scientific.remove_prefix(1);
  }
  const std::size_t exponent_at = scientific.find('e');
  std::string digits(scientific.substr(0, exponent_at));
  if (digits.size() > 1) {
    digits.erase(1, 1);
  }
  int exponent = 0;
  const std::string_view exponent_text = scientific.substr(exponent_at + 1);
  std::from_chars(exponent_text.data() + (exponent_text.front() == '+' ? 1 : 0),
                  exponent_text.data() + exponent_text.size(), exponent);
  const int point = exponent + 1;
  const int count = static_cast<int>(digits.size());

  std::string text;
  if (negative) {
    text += '-';
  }
  if (count <= point && point <= kLastPlainPoint) {
    text += digits;
    text.append(static_cast<std::size_t>(point - count), '0');
  } else if (0 < point && point <= kLastPlainPoint) {
    text.append(digits, 0, static_cast<std::size_t>(point));
    text += '.';
    text.append(digits, static_cast<std::size_t>(point));
  } else if (kFirstPlainPoint <= point && point <= 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-point), '0');
    text += digits;
  } else {
    text += digits.front();
    if (count > 1) {
      text += '.';
      text.append(digits, 1);
    }
    text += exponent < 0 ? "e-" : "e+";
    text += std::to_string(std::abs(exponent));
  }
  return text;
}

}  // namespace quorvel::sheet_import
