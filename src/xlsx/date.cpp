#include "xlsx/date.hpp"

#include <charconv>
#include <cstdint>

namespace quorvel::xlsx {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr std::int64_t kFirstSerialAfterLeapSlip = 61;

// Days since 1970-01-01 of a proleptic Gregorian date.
std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  // Years are counted from March, which puts the leap day at the very end, so January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  // Rounds down for negative years too, where plain division would round towards zero.
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  // The 153 / 5 pattern gives the days before each month counted from March: 0 for March, 31 for
  // April, 61 for May.
  const unsigned day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // 400 years have 146,097 days, and 719,468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

unsigned days_in_month(std::int64_t year, unsigned month) {
  constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Needs a month from 1 to 12, since it indexes the table.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// Reads exactly `digits` decimal digits at `at`, then expects `separator` (0: none).
bool read_field(std::string_view text, std::size_t& at, std::size_t digits, char separator,
                unsigned& value) {
  if (at + digits > text.size()) {
    return false;
  }
  const auto result = std::from_chars(text.data() + at, text.data() + at + digits, value);
  // The pointer test refuses fields with too few digits, such as "3-" for a month.
  if (result.ec != std::errc() || result.ptr != text.data() + at + digits) {
    return false;
  }
  at += digits;
  if (separator == 0) {
    return true;
  }
  if (at >= text.size() || text[at] != separator) {
    return false;
  }
  ++at;
  return true;
}

// Seconds since midnight of "HH:MM" or "HH:MM:SS" with an optional fraction of a second, the
// time part of an ISO 8601 date-time. Nothing when the text is not such a time.
std::optional<double> time_of_day_seconds(std::string_view text) {
  std::size_t at = 0;
  unsigned hours = 0;
  unsigned minutes = 0;
  unsigned whole_seconds = 0;
  if (!read_field(text, at, 2, ':', hours) || !read_field(text, at, 2, 0, minutes) || hours > 23 ||
      minutes > 59) {
    return std::nullopt;
  }
  double fraction = 0;
  if (at < text.size()) {
    if (text[at++] != ':' || !read_field(text, at, 2, 0, whole_seconds) || whole_seconds > 59) {
      return std::nullopt;
    }
    if (at < text.size()) {
      if (text[at] != '.') {
        return std::nullopt;
      }
      const auto result = std::from_chars(text.data() + at, text.data() + text.size(), fraction);
      if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
      }
    }
  }
  return hours * 3600.0 + minutes * 60.0 + whole_seconds + fraction;
}

// Reads a number followed by `unit` at `at` when the text has one there, and leaves `at` where
// it was otherwise, so that the next unit of the duration can be tried.
void read_duration_part(std::string_view text, std::size_t& at, char unit, double& value,
                        bool& found) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') {
    return;
  }
  double number = 0;
  const auto result = std::from_chars(text.data() + at, text.data() + text.size(), number,
                                      std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr == text.data() + text.size() || *result.ptr != unit) {
    return;
  }
  value = number;
  at = static_cast<std::size_t>(result.ptr - text.data()) + 1;
  found = true;
}

}  // namespace

std::optional<double> iso_date_serial(std::string_view text, bool date1904) {
  if (!text.empty() && text.back() == 'Z') {
    text.remove_suffix(1);
  }
  std::size_t at = 0;
  unsigned year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (!read_field(text, at, 4, '-', year) || !read_field(text, at, 2, '-', month) ||
      !read_field(text, at, 2, 0, day) || month < 1 || month > 12 || day < 1 ||
      day > days_in_month(year, month)) {
    return std::nullopt;
  }
  double seconds = 0;
  if (at < text.size()) {
    if (text[at++] != 'T') {
      return std::nullopt;
    }
    const auto time = time_of_day_seconds(text.substr(at));
    if (!time) {
      return std::nullopt;
    }
    seconds = *time;
  }
  std::int64_t serial = 0;
  if (date1904) {
    serial = days_from_civil(year, month, day) - days_from_civil(1904, 1, 1);
  } else {
    serial = days_from_civil(year, month, day) - days_from_civil(1899, 12, 30);
    if (serial < kFirstSerialAfterLeapSlip) {
      --serial;
    }
  }
  return static_cast<double>(serial) + seconds / kSecondsPerDay;
}

std::optional<double> iso_time_fraction(std::string_view text) {
  if (!text.empty() && text.back() == 'Z') {
    text.remove_suffix(1);
  }
  const auto seconds = time_of_day_seconds(text);
  if (!seconds) {
    return std::nullopt;
  }
  return *seconds / kSecondsPerDay;
}

std::optional<double> iso_duration_days(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) {
    text.remove_prefix(1);
  }
  if (!text.starts_with('P')) {
    return std::nullopt;
  }
  std::size_t at = 1;
  double days = 0;
  double hours = 0;
  double minutes = 0;
  double seconds = 0;
  bool found = false;
  read_duration_part(text, at, 'D', days, found);
  if (at < text.size() && text[at] == 'T') {
    ++at;
    read_duration_part(text, at, 'H', hours, found);
    read_duration_part(text, at, 'M', minutes, found);
    read_duration_part(text, at, 'S', seconds, found);
  }
  if (!found || at != text.size()) {
    return std::nullopt;
  }
  const double total = days + (hours * 3600.0 + minutes * 60.0 + seconds) / kSecondsPerDay;
  return negative ? -total : total;
}

}  // namespace quorvel::xlsx
