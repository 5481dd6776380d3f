#include "commands/field_log_reads.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "commands/call_plan_query.hpp"
#include "commands/command_errors.hpp"
#include "commands/field_checks.hpp"
#include "commands/timeline_query.hpp"
#include "db/row_query.hpp"

namespace quorvel {
namespace {

using Names = std::unordered_map<std::int64_t, std::string>;

// Every contact's name as the page writes it: salutation, first and last name, the empty
// ones left out.
Names contact_names(SQLite::Database& connection) {
  Names names;
  RowQuery query(connection, "SELECT id, salutation, first_name, last_name FROM contacts");
  while (query.next()) {
    std::string name;
    for (int column = 1; column <= 3; ++column) {
      const std::string part = query.text(column);
      if (!part.empty()) {
        name += (name.empty() ? "" : " ") + part;
      }
    }
    names.emplace(query.integer(0), std::move(name));
  }
  return names;
}

Names practice_names(SQLite::Database& connection) {
  Names names;
  RowQuery query(connection, "SELECT id, name FROM practices");
  while (query.next()) {
    names.emplace(query.integer(0), query.text(1));
  }
  return names;
}

std::string joined_names(const std::vector<std::int64_t>& ids, const Names& names) {
  std::string text;
  for (const std::int64_t id : ids) {
    const auto found = names.find(id);
    if (found != names.end()) {
      text += (text.empty() ? "" : "; ") + found->second;
    }
  }
  return text;
}

std::string kind_in_words(std::string_view kind) {
  static const std::unordered_map<std::string_view, std::string> words{
      {"visit", "Visit"},
      {"call", "Call"},
      {"note", "Note"},
      {"emailed", "E-mailed"},
      {"marked_sent", "Marked sent"},
      {"marked_unsent", "Marked unsent"}};
  const auto found = words.find(kind);
  return found == words.end() ? std::string(kind) : found->second;
}

std::string step_in_words(const std::optional<PlannedStep>& step) {
  return step ? step->due + ": " + step->text : std::string();
}

// "2027-01-04T09:30[:SS]" as "2027-01-04 09:30".
std::string minute_text(std::string at) {
  at = at.substr(0, 16);
  std::replace(at.begin(), at.end(), 'T', ' ');
  return at;
}

}  // namespace

bool has_activities(SQLite::Database& connection) {
  RowQuery query(connection, "SELECT EXISTS (SELECT 1 FROM activities)");
  return query.next() && query.integer(0) != 0;
}

void each_activity_line(SQLite::Database& connection,
                        const std::function<void(const FieldLogLine&)>& each) {
  // One row a line, its contacts' names and its next step joined in by SQLite, so that the
  // sheet holds no list of every contact's name. The names as contact_names writes them, in
  // the order of the contacts' identifiers.
  static const char* const sql =
      "SELECT a.at, a.kind, a.outcome, p.name, (SELECT group_concat(name, '; ') FROM (SELECT "
      "nullif(substr(iif(c.salutation = '', '', ' ' || c.salutation) || iif(c.first_name = '', "
      "'', ' ' || c.first_name) || iif(c.last_name = '', '', ' ' || c.last_name), 2), '') AS "
      "name FROM activity_contacts ac JOIN contacts c ON c.id = ac.contact_id WHERE "
      "ac.activity_id = a.id ORDER BY ac.contact_id)), a.note, (SELECT s.due || ': ' || s.text "
      "FROM next_steps s WHERE s.activity_id = a.id ORDER BY s.id DESC LIMIT 1) FROM activities "
      "a JOIN practices p ON p.id = a.practice_id ORDER BY substr(a.at || ':00', 1, 19), a.id";
  RowQuery query(connection, sql);
  FieldLogLine line;
  while (query.next()) {
    line.at = minute_text(query.text(0));
    line.kind = kind_in_words(query.text(1));
    line.outcome = query.text(2);
    line.practice = query.text(3);
    line.contacts = query.text(4);
    line.note = query.text(5);
    line.next_step = query.text(6);
    each(line);
  }
}

Result<std::vector<FieldLogLine>> timeline_lines(DbState& state,
                                                 const std::vector<std::int64_t>& practice_ids) {
  Result<Result<std::vector<FieldLogLine>>> read = state.run<Result<std::vector<FieldLogLine>>>(
      [&](SQLite::Database& connection) -> Result<std::vector<FieldLogLine>> {
        const Names contacts = contact_names(connection);
        const Names practices = practice_names(connection);
        std::vector<FieldLogLine> lines;
        for (const std::int64_t id : practice_ids) {
          const auto practice = practices.find(id);
          if (practice == practices.end()) {
            return no_record("practice", id);
          }
          for (const LocalTimelineEntry& row : practice_timeline(connection, id)) {
            const TimelineEntry& entry = row.entry;
            std::string email;
            if (!entry.subject.empty() || !entry.template_title.empty()) {
              email = entry.subject + " (" + entry.template_category + " / " +
                      entry.template_title + ")";
            }
            lines.push_back({minute_text(row.local_at), kind_in_words(entry.kind), entry.outcome,
                             practice->second, joined_names(entry.contact_ids, contacts),
                             entry.note, std::move(email), step_in_words(entry.next_step)});
          }
        }
        return lines;
      });
  if (!read) {
    return std::move(read).error();
  }
  return *std::move(read);
}

Result<std::vector<PlannedVisit>> planned_visits(DbState& state, const std::string& today,
                                                 int days) {
  Result<std::chrono::sys_days> day = field_checks::date_argument("today", today);
  if (!day) {
    return std::move(day).error();
  }
  return state.run<std::vector<PlannedVisit>>([&](SQLite::Database& connection) {
    std::vector<PlannedVisit> visits;
    for (const PlannedPractice& row : plans_on(connection, *day)) {
      const PracticePlan& plan = row.plan;
      if (!plan.due_in_days || *plan.due_in_days >= days) {
        continue;
      }
      const Practice& practice = row.practice;
      std::string address = practice.street;
      for (const std::string* part : {&practice.city, &practice.state, &practice.zip}) {
        if (!part->empty()) {
          address += (address.empty() ? "" : ", ") + *part;
        }
      }
      visits.push_back({plan.practice_id, practice.name, std::move(address), practice.phone,
                        *plan.due_in_days < 0 ? today : *plan.due,
                        std::max<std::int64_t>(0, -*plan.due_in_days),
                        plan.next_step ? plan.next_step->text : ""});
    }
    std::stable_sort(
        visits.begin(), visits.end(),
        [](const PlannedVisit& left, const PlannedVisit& right) { return left.due < right.due; });
    return visits;
  });
}

}  // namespace quorvel
