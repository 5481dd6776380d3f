#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// Calendar days as the rep's own calendar has them. Due dates are counted in whole days of
// the calendar, never in hours: a week is seven days across a change to or from summer time.
namespace quorvel::dates {

// A date written "YYYY-MM-DD" that the calendar has (no 2027-02-29), or nothing.
std::optional<std::chrono::sys_days> parse_date(std::string_view text);

// Whether `text` is a local date and time written "YYYY-MM-DDTHH:MM", optionally with
// ":SS", of a day the calendar has.
bool is_local_time(std::string_view text);

// Whether `text` is a UTC time written "YYYY-MM-DDTHH:MM:SSZ", as the history's times are.
bool is_utc_time(std::string_view text);

std::string date_text(std::chrono::sys_days day);

}  // namespace quorvel::dates
