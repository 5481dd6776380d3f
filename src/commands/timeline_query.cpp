#include "commands/timeline_query.hpp"

#include <unordered_map>
#include <utility>

#include "db/row_query.hpp"

namespace quorvel {
namespace {

// Each activity's contacts and logged next step, by activity, for the activities `condition`
// selects.
struct ActivityParts {
  std::unordered_map<std::int64_t, std::vector<std::int64_t>> contacts;
  std::unordered_map<std::int64_t, PlannedStep> steps;
};

ActivityParts parts_of(SQLite::Database& connection, const std::string& condition,
                       std::int64_t key) {
  ActivityParts parts;
  const std::string contacts_sql =
      "SELECT ac.activity_id, ac.contact_id FROM activity_contacts ac JOIN activities a ON a.id "
      "= ac.activity_id WHERE " +
      condition + " ORDER BY ac.activity_id, ac.contact_id";
  RowQuery contacts(connection, contacts_sql.c_str());
  contacts.bind(1, key);
  while (contacts.next()) {
    parts.contacts[contacts.integer(0)].push_back(contacts.integer(1));
  }
  const std::string steps_sql =
      "SELECT s.activity_id, s.due, s.text FROM next_steps s JOIN activities a ON a.id = "
      "s.activity_id WHERE " +
      condition;
  RowQuery steps(connection, steps_sql.c_str());
  steps.bind(1, key);
  while (steps.next()) {
    parts.steps[steps.integer(0)] = PlannedStep{steps.text(1), steps.text(2)};
  }
  return parts;
}

template <typename Record>
void attach_parts(ActivityParts& parts, std::int64_t id, Record& record) {
  if (auto found = parts.contacts.find(id); found != parts.contacts.end()) {
    record.contact_ids = std::move(found->second);
  }
  if (auto found = parts.steps.find(id); found != parts.steps.end()) {
    record.next_step = std::move(found->second);
  }
}

}  // namespace

std::vector<LocalTimelineEntry> practice_timeline(SQLite::Database& connection,
                                                  std::int64_t practice_id) {
  // Activities are logged in local time and history entries in UTC: both are ordered on the
  // local clock, which is the one the rep read when each happened. An activity's time, with
  // or without its seconds, is made the same length as the history's. Within one second, the
  // activity comes first, then the later written.
  static const char* const sql =
      "SELECT 0, id, kind, at, outcome, note, '', '', '', 0, substr(at || ':00', 1, 19) AS "
      "local_at FROM activities WHERE practice_id = ?1 "
      "UNION ALL SELECT 1, h.id, h.kind, h.at, '', h.note, h.template_category, "
      "h.template_title, h.subject, h.contact_id, strftime('%Y-%m-%dT%H:%M:%S', h.at, "
      "'localtime') FROM contact_history h JOIN contacts c ON c.id = h.contact_id WHERE "
      "c.practice_id = ?1 ORDER BY local_at DESC, 1, 2 DESC";
  ActivityParts parts = parts_of(connection, "a.practice_id = ?", practice_id);
  RowQuery query(connection, sql);
  query.bind(1, practice_id);
  std::vector<LocalTimelineEntry> entries;
  while (query.next()) {
    LocalTimelineEntry& row = entries.emplace_back();
    TimelineEntry& entry = row.entry;
    entry.id = query.integer(1);
    entry.kind = query.text(2);
    entry.at = query.text(3);
    entry.outcome = query.text(4);
    entry.note = query.text(5);
    entry.template_category = query.text(6);
    entry.template_title = query.text(7);
    entry.subject = query.text(8);
    row.local_at = query.text(10);
    if (query.integer(0) == 0) {
      entry.source = "activity";
      attach_parts(parts, entry.id, entry);
    } else {
      entry.source = "history";
      entry.contact_ids.push_back(query.integer(9));
    }
  }
  return entries;
}

std::vector<Activity> activities_where(SQLite::Database& connection, const std::string& condition,
                                       std::int64_t key) {
  ActivityParts parts = parts_of(connection, condition, key);
  const std::string sql =
      "SELECT a.id, a.practice_id, a.kind, a.at, a.outcome, a.note FROM activities a WHERE " +
      condition + " ORDER BY substr(a.at || ':00', 1, 19) DESC, a.id DESC";
  RowQuery query(connection, sql.c_str());
  query.bind(1, key);
  std::vector<Activity> activities;
  while (query.next()) {
    Activity& activity = activities.emplace_back();
    activity.id = query.integer(0);
    activity.practice_id = query.integer(1);
    activity.kind = query.text(2);
    activity.at = query.text(3);
    activity.outcome = query.text(4);
    activity.note = query.text(5);
    attach_parts(parts, *activity.id, activity);
  }
  return activities;
}

}  // namespace quorvel
