#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "records/activity.hpp"
#include "records/field.hpp"

namespace quorvel {

// One entry of a practice's timeline: a visit or a call at the practice, or an entry of one
// of its contacts' histories (e-mailed, marked, note). `source` says which ("activity" or
// "history"), and so whose identifier `id` is. An activity's `at` is local time as logged; a
// history entry's is UTC with its zone written out ("…Z"). Output only.
struct TimelineEntry {
  std::int64_t id = 0;
  std::string source;
  std::string kind;  // "visit", "call", or a history entry's kind
  std::string at;
  std::vector<std::int64_t> contact_ids;
  std::string outcome;
  std::string note;
  std::string template_category;
  std::string template_title;
  std::string subject;
  std::optional<PlannedStep> next_step;

  bool operator==(const TimelineEntry&) const = default;
};

template <>
struct records::Shape<TimelineEntry> {
  static constexpr std::size_t kJsonRoom = 224;
  static constexpr std::tuple kFields{
      Field{"id", &TimelineEntry::id},
      Field{"source", &TimelineEntry::source},
      Field{"kind", &TimelineEntry::kind},
      Field{"at", &TimelineEntry::at},
      Field{"contact_ids", &TimelineEntry::contact_ids},
      Field{"outcome", &TimelineEntry::outcome},
      Field{"note", &TimelineEntry::note},
      Field{"template_category", &TimelineEntry::template_category},
      Field{"template_title", &TimelineEntry::template_title},
      Field{"subject", &TimelineEntry::subject},
      Field{"next_step", &TimelineEntry::next_step},
  };
};

void append_json(std::string& out, const TimelineEntry& entry);

}  // namespace quorvel
