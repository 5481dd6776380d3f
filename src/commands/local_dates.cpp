#include "commands/local_dates.hpp"

#include <array>
#include <cstdio>

namespace quorvel::dates {
namespace {

// The number written by `length` digits at `at`, or nothing when any is not a digit.
std::optional<int> digits(std::string_view text, std::size_t at, std::size_t length) {
  int value = 0;
  for (std::size_t index = at; index < at + length; ++index) {
    const char digit = text[index];
    if (digit < '0' || digit > '9') {
      return std::nullopt;
    }
    value = value * 10 + (digit - '0');
  }
  return value;
}

}  // namespace

std::optional<std::chrono::sys_days> parse_date(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const std::optional<int> year = digits(text, 0, 4);
  const std::optional<int> month = digits(text, 5, 2);
  const std::optional<int> day = digits(text, 8, 2);
  if (!year || !month || !day) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{*year},
                                         std::chrono::month{static_cast<unsigned>(*month)},
                                         std::chrono::day{static_cast<unsigned>(*day)}};
  if (!date.ok()) {
    return std::nullopt;
  }
  return std::chrono::sys_days{date};
}

bool is_local_time(std::string_view text) {
  if (text.size() != 16 && text.size() != 19) {
    return false;
  }
  if (!parse_date(text.substr(0, 10)) || text[10] != 'T' || text[13] != ':') {
    return false;
  }
  const std::optional<int> hour = digits(text, 11, 2);
  const std::optional<int> minute = digits(text, 14, 2);
  if (!hour || !minute || *hour > 23 || *minute > 59) {
    return false;
  }
  if (text.size() == 16) {
    return true;
  }
  const std::optional<int> second = digits(text, 17, 2);
  return text[16] == ':' && second && *second <= 59;
}

bool is_utc_time(std::string_view text) {
  return text.size() == 20 && text.back() == 'Z' && is_local_time(text.substr(0, 19));
}

std::string date_text(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text.data();
}

}  // namespace quorvel::dates
