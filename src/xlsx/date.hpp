#pragma once

#include <optional>
#include <string_view>

namespace quorvel::xlsx {

// The serial day number of an ISO 8601 date or date-time ("2024-03-05", "2024-03-05T14:30:00",
// fractions of a second and a trailing Z allowed), in the workbook's date system: days since
// 1899-12-30 with the old 1900 leap-year slip below serial 61, or days since 1904-01-01.
// Nothing when the text is not such a date.
[[nodiscard]] std::optional<double> iso_date_serial(std::string_view text, bool date1904);

// The fraction of a day of an ISO 8601 time of day ("10:10:10", fractions of a second and a
// trailing Z allowed), as a spreadsheet stores a time without a date. Nothing otherwise.
[[nodiscard]] std::optional<double> iso_time_fraction(std::string_view text);

// The length in days of an ISO 8601 duration of days, hours, minutes and seconds
// ("PT24H0M0.000S", "P1DT12H"), as a spreadsheet stores an elapsed time. Nothing otherwise.
[[nodiscard]] std::optional<double> iso_duration_days(std::string_view text);

}  // namespace quorvel::xlsx
