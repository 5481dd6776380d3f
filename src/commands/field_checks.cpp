#include "commands/field_checks.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>

#include "commands/local_dates.hpp"
#include "commands/visible_text.hpp"
#include "db/field_log_schema.hpp"

namespace quorvel::field_checks {
namespace {

constexpr std::array<std::string_view, 3> kVisitOutcomes{"Seen", "Left material", "Not available"};
constexpr std::array<std::string_view, 4> kCallOutcomes{"Reached", "Left message", "No answer",
                                                        "Wrong number"};
constexpr std::int64_t kMostWeeks = 104;

template <std::size_t N>
bool one_of(const std::array<std::string_view, N>& choices, const std::string& value) {
  return std::find(choices.begin(), choices.end(), value) != choices.end();
}

Result<Nothing> check_outcome(const Activity& activity) {
  if (activity.kind == db::kActivityVisit) {
    if (!one_of(kVisitOutcomes, activity.outcome)) {
      return Error{"a visit's outcome is \"Seen\", \"Left material\" or \"Not available\", not \"" +
                   activity.outcome + "\""};
    }
  } else if (activity.kind == db::kActivityCall) {
    if (!one_of(kCallOutcomes, activity.outcome)) {
      return Error{
          "a call's outcome is \"Reached\", \"Left message\", \"No answer\" or \"Wrong "
          "number\", not \"" +
          activity.outcome + "\""};
    }
  } else if (activity.kind == db::kActivityNote) {
    if (!activity.outcome.empty()) {
      return Error{"a note has no outcome"};
    }
    if (shows_nothing(activity.note)) {
      return Error{"a note needs some text"};
    }
  } else {
    return Error{"an activity is a \"visit\", a \"call\" or a \"note\", not \"" + activity.kind +
                 "\""};
  }
  return Nothing{};
}

}  // namespace

Result<std::chrono::sys_days> date_argument(std::string_view what, std::string_view text) {
  if (const auto day = dates::parse_date(text)) {
    return *day;
  }
  return Error{std::string(what) + " must be a date written YYYY-MM-DD, not \"" +
               std::string(text) + "\""};
}

Result<Nothing> check_step(const PlannedStep& step) {
  if (Result<std::chrono::sys_days> due = date_argument("a next step's date", step.due); !due) {
    return std::move(due).error();
  }
  if (shows_nothing(step.text)) {
    return Error{"a next step needs some text"};
  }
  return Nothing{};
}

Result<Nothing> check_activity(const Activity& activity) {
  if (Result<Nothing> outcome = check_outcome(activity); !outcome) {
    return outcome;
  }
  if (!dates::is_local_time(activity.at)) {
    return Error{
        "an activity's time must be a local date and time written YYYY-MM-DDTHH:MM, "
        "not \"" +
        activity.at + "\""};
  }
  std::unordered_set<std::int64_t> named;
  for (const std::int64_t contact : activity.contact_ids) {
    if (!named.insert(contact).second) {
      return Error{"the activity names the contact " + std::to_string(contact) + " twice"};
    }
  }
  if (activity.next_step) {
    return check_step(*activity.next_step);
  }
  return Nothing{};
}

Result<Nothing> check_weeks(std::int64_t weeks) {
  if (weeks < 0 || weeks > kMostWeeks) {
    return Error{"an interval is 1 to 104 weeks, or 0 for none, not " + std::to_string(weeks)};
  }
  return Nothing{};
}

}  // namespace quorvel::field_checks
