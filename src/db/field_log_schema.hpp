#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// What an activity at a practice is.
inline constexpr const char* kActivityVisit = "visit";
inline constexpr const char* kActivityCall = "call";
inline constexpr const char* kActivityNote = "note";

// The visits that count for the call plan: the rep was there and left something behind. A
// visit where nobody was available has to be made again, so it does not reset the interval.
inline constexpr const char* kCountedVisitCondition =
    "kind = 'visit' AND outcome IN ('Seen','Left material')";

// The field log: visits and calls at a practice with the contacts seen or spoken to, the
// practice's next steps, and its call plan (a visit interval per practice and per category,
// and a visit put off to a later day). Needs the practices and contacts tables.
void create_field_log_tables(SQLite::Database& connection);

}  // namespace quorvel::db
