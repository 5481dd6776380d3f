#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/activity.hpp"
#include "records/timeline_entry.hpp"

namespace quorvel {

// A timeline entry with its time on the local clock ("2027-01-04T09:30:00"), by which the
// entries are ordered; a history entry's own `at` is UTC.
struct LocalTimelineEntry {
  TimelineEntry entry;
  std::string local_at;
};

// The practice's timeline, newest first: its activities and its contacts' history entries.
std::vector<LocalTimelineEntry> practice_timeline(SQLite::Database& connection,
                                                  std::int64_t practice_id);

// The activities with the contacts in them and the next step each set, newest first;
// `condition` is a condition on the activities under the alias `a` with one parameter, `key`.
std::vector<Activity> activities_where(SQLite::Database& connection, const std::string& condition,
                                       std::int64_t key);

}  // namespace quorvel
