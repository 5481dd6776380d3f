#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "json/json_value.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

// A follow-up promised at a practice: a local date ("2027-01-15") and what to do.
struct PlannedStep {
  std::string due;
  std::string text;

  bool operator==(const PlannedStep&) const = default;
};

template <>
struct records::Shape<PlannedStep> {
  static constexpr const char* kName = "a PlannedStep";
  static constexpr std::size_t kJsonRoom = 32;
  static constexpr std::tuple kFields{
      Field{"due", &PlannedStep::due},
      Field{"text", &PlannedStep::text},
  };
};

// A visit or a call at a practice. `at` is the rep's local date and time
// ("2027-01-04T09:30"); `contact_ids` are the practice's contacts seen or spoken to (none for
// the front desk). `next_step` is the follow-up logged with it, if any.
struct Activity {
  std::optional<std::int64_t> id;
  std::int64_t practice_id = 0;
  std::string kind;  // "visit" or "call"
  std::string at;
  std::string outcome;
  std::vector<std::int64_t> contact_ids;
  std::string note;
  std::optional<PlannedStep> next_step;

  bool operator==(const Activity&) const = default;
};

template <>
struct records::Shape<Activity> {
  static constexpr const char* kName = "an Activity";
  static constexpr std::size_t kJsonRoom = 160;
  static constexpr std::tuple kFields{
      Field{"id", &Activity::id, Column::kKey}, Field{"practice_id", &Activity::practice_id},
      Field{"kind", &Activity::kind},           Field{"at", &Activity::at},
      Field{"outcome", &Activity::outcome},     Field{"contact_ids", &Activity::contact_ids},
      Field{"note", &Activity::note},           Field{"next_step", &Activity::next_step},
  };
};

void append_json(std::string& out, const PlannedStep& step);
void append_json(std::string& out, const Activity& activity);
Result<Activity> read_activity(const JsonValue& value);

}  // namespace quorvel
