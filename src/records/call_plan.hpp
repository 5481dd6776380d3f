#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "records/contact.hpp"
#include "records/field.hpp"

namespace quorvel {

// A practice's open next step.
struct NextStep {
  std::int64_t id = 0;
  std::int64_t practice_id = 0;
  std::string due;  // local date
  std::string text;

  bool operator==(const NextStep&) const = default;
};

template <>
struct records::Shape<NextStep> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"id", &NextStep::id},
      Field{"practice_id", &NextStep::practice_id},
      Field{"due", &NextStep::due},
      Field{"text", &NextStep::text},
  };
};

// Where a practice stands in the call plan on a given day. `interval_weeks` is the interval
// that holds (null: none), `interval_from` says whose it is ("practice", "category" or ""),
// `practice_interval_weeks` is what the practice itself has (null: it follows its category;
// 0: no interval). `due` and `due_in_days` (negative when overdue) are null without an
// interval; a practice with an interval and no counted visit is due that day. A visit put off
// to `snoozed_until` is due then at the earliest. Output only.
struct PracticePlan {
  std::int64_t practice_id = 0;
  std::optional<std::int64_t> interval_weeks;
  std::string interval_from;
  std::optional<std::int64_t> practice_interval_weeks;
  std::optional<std::string> last_visit;
  std::optional<std::string> due;
  std::optional<std::int64_t> due_in_days;
  std::optional<std::string> snoozed_until;
  std::optional<NextStep> next_step;

  bool operator==(const PracticePlan&) const = default;
};

template <>
struct records::Shape<PracticePlan> {
  static constexpr std::size_t kJsonRoom = 256;
  static constexpr std::tuple kFields{
      Field{"practice_id", &PracticePlan::practice_id},
      Field{"interval_weeks", &PracticePlan::interval_weeks},
      Field{"interval_from", &PracticePlan::interval_from},
      Field{"practice_interval_weeks", &PracticePlan::practice_interval_weeks},
      Field{"last_visit", &PracticePlan::last_visit},
      Field{"due", &PracticePlan::due},
      Field{"due_in_days", &PracticePlan::due_in_days},
      Field{"snoozed_until", &PracticePlan::snoozed_until},
      Field{"next_step", &PracticePlan::next_step},
  };
};

// A category's default visit interval.
struct CategoryInterval {
  std::string category;
  std::int64_t weeks = 0;

  bool operator==(const CategoryInterval&) const = default;
};

template <>
struct records::Shape<CategoryInterval> {
  static constexpr std::size_t kJsonRoom = 48;
  static constexpr std::tuple kFields{
      Field{"category", &CategoryInterval::category},
      Field{"weeks", &CategoryInterval::weeks},
  };
};

// What is due on a day: the practices to visit, most overdue first; the next steps due then
// or earlier, earliest first; the contacts due for a follow-up e-mail, longest waiting first;
// and, for when nothing is due, the next day a visit or step will be (null when nothing is
// planned).
struct TodayList {
  std::vector<PracticePlan> visits;
  std::vector<NextStep> next_steps;
  std::vector<Contact> follow_ups;
  std::optional<std::string> next_due;

  bool operator==(const TodayList&) const = default;
};

template <>
struct records::Shape<TodayList> {
  static constexpr std::size_t kJsonRoom = 96;
  static constexpr std::tuple kFields{
      Field{"visits", &TodayList::visits},
      Field{"next_steps", &TodayList::next_steps},
      Field{"follow_ups", &TodayList::follow_ups},
      Field{"next_due", &TodayList::next_due},
  };
};

// Of the practices with an interval, how many were visited within it, for one category.
struct CategoryCoverage {
  std::string category;
  std::int64_t planned = 0;
  std::int64_t within = 0;

  bool operator==(const CategoryCoverage&) const = default;
};

template <>
struct records::Shape<CategoryCoverage> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"category", &CategoryCoverage::category},
      Field{"planned", &CategoryCoverage::planned},
      Field{"within", &CategoryCoverage::within},
  };
};

// Coverage overall and per category (by category; categories without a planned practice are
// left out).
struct Coverage {
  std::vector<CategoryCoverage> categories;
  std::int64_t planned = 0;
  std::int64_t within = 0;

  bool operator==(const Coverage&) const = default;
};

template <>
struct records::Shape<Coverage> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"categories", &Coverage::categories},
      Field{"planned", &Coverage::planned},
      Field{"within", &Coverage::within},
  };
};

void append_json(std::string& out, const NextStep& step);
void append_json(std::string& out, const PracticePlan& plan);
void append_json(std::string& out, const CategoryInterval& interval);
void append_json(std::string& out, const TodayList& today);
void append_json(std::string& out, const CategoryCoverage& coverage);
void append_json(std::string& out, const Coverage& coverage);

}  // namespace quorvel
