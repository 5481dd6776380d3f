#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "records/activity.hpp"
#include "records/call_plan.hpp"
#include "records/timeline_entry.hpp"
#include "result/result.hpp"

// The field log's commands: visits, calls and notes at a practice, next steps, the call plan
// and what is due on a day. Dates are the rep's local calendar dates ("2027-01-04"); `today`
// is the page's, so that the day the rep sees is the day the answer is about.
namespace quorvel {

// Logs a visit, call or note at a practice with the contacts in it (each one of the
// practice's, at most once) and, when it has one, its next step, which replaces the
// practice's open one; all or nothing. Answers the activity's identifier.
Result<std::int64_t> log_activity(DbState& state, Activity activity);

// The practice's visits, calls and notes and every entry of its contacts' histories, newest
// first by the local clock.
Result<std::vector<TimelineEntry>> get_practice_timeline(DbState& state, std::int64_t id);

// The visits and calls a contact was in, newest first.
Result<std::vector<Activity>> get_contact_activities(DbState& state, std::int64_t id);

// Gives the practice a new open next step in place of the one it had; answers its
// identifier.
Result<std::int64_t> set_next_step(DbState& state, std::int64_t practice_id, std::string due,
                                   std::string text);

// Marks an open next step done. A step that is no longer open is no error.
Result<Nothing> complete_next_step(DbState& state, std::int64_t id);

// The practice's own visit interval in weeks (1 to 104), 0 for none whatever its category
// says, or nothing to follow its category's default.
Result<Nothing> set_visit_interval(DbState& state, std::int64_t practice_id,
                                   std::optional<std::int64_t> weeks);

// A category's default interval in weeks (1 to 104), or 0 for none.
Result<Nothing> set_category_interval(DbState& state, std::string category, std::int64_t weeks);

// The categories' default intervals, by category.
Result<std::vector<CategoryInterval>> get_category_intervals(DbState& state);

// Puts off the practice's due visit until the day `until` (a day after `today`, or the same
// day to take the snooze back); a logged visit ends it.
Result<Nothing> snooze_visit(DbState& state, std::int64_t practice_id, std::string until);

// Puts off a contact's follow-up e-mail until the day `until`.
Result<Nothing> snooze_follow_up(DbState& state, std::int64_t contact_id, std::string until);

// Where every practice stands in the call plan on the day `today`, in practice name order.
Result<std::vector<PracticePlan>> get_call_plan(DbState& state, const std::string& today);

// What is due on the day `today`. A contact is due for a follow-up e-mail when it has an
// address and its last e-mail was before `follow_up_before` (UTC, "2026-12-04T10:00:00Z": the
// page's own rule, so that the Today page and the contacts page agree), unless it is put off
// past `today`.
Result<TodayList> get_today(DbState& state, const std::string& today,
                            const std::string& follow_up_before);

// The share of planned practices visited within their interval on the day `today`.
Result<Coverage> get_coverage(DbState& state, const std::string& today);

}  // namespace quorvel
