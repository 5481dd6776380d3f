#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/activity.hpp"
#include "result/result.hpp"

// The checks the field log's commands make of what a call gives, before anything is read or
// written.
namespace quorvel::field_checks {

// The day `text` names, or the refusal naming the argument (`what`).
Result<std::chrono::sys_days> date_argument(std::string_view what, std::string_view text);

// Whether the activity is one the log can hold: a kind, an outcome of that kind, a local time,
// each contact once, and a next step with a date and some text.
Result<Nothing> check_activity(const Activity& activity);

// Whether a next step has a date and some text.
Result<Nothing> check_step(const PlannedStep& step);

// An interval in weeks: 1 to 104, or 0 for none.
Result<Nothing> check_weeks(std::int64_t weeks);

}  // namespace quorvel::field_checks
