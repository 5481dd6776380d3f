#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// What an activity at a practice is.
inline constexpr const char* kActivityVisit = "visit";
inline constexpr const char* kActivityCall = "call";
inline constexpr const char* kActivityNote = "note";

// The visits that count for the call plan: the rep was there and left something behind. A
// visit where nobody was available has to be made again, so it does not reset the interval.
// The columns each field log table and its place in the store share.
inline constexpr const char* kActivityColumns =
    "id, practice_id, kind, at, outcome, note, created_at";
inline constexpr const char* kNextStepColumns =
    "id, practice_id, activity_id, due, text, state, set_at, closed_at";
inline constexpr const char* kPracticePlanColumns = "practice_id, interval_weeks, snoozed_until";
inline constexpr const char* kActivityContactColumns = "activity_id, contact_id";
inline constexpr const char* kFollowUpSnoozeColumns = "contact_id, snoozed_until";

inline constexpr const char* kCountedVisitCondition =
    "kind = 'visit' AND outcome IN ('Seen','Left material')";

// The field log: visits and calls at a practice with the contacts seen or spoken to, the
// practice's next steps, and its call plan (a visit interval per practice and per category,
// and a visit put off to a later day), and its part of the store of deleted records. Needs the
// practices, contacts and change tables.
void create_field_log_tables(SQLite::Database& connection);

}  // namespace quorvel::db
