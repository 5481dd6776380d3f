#pragma once

#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string>

// What a merge did besides moving the records merged away into the store of deleted records:
// the rows it moved to the record kept and the kept record as it was, under the merge's
// change.
namespace quorvel::merge_log {

// A kind of row a merge moves from a record merged away to the one kept.
struct ChildKind {
  const char* table;
  const char* parent_column;
  // The column that tells the rows apart; null when the parent is the row's key (one row per
  // parent), which the row then keeps.
  const char* row_column;
  // Rows that may not join the kept record's (a second open next step, a second plan): they
  // stay with the record merged away and go with it into the store. Empty: every row moves.
  // Written in terms of `kept` and of the table's own columns.
  const char* blocked_when;
};

inline constexpr ChildKind kMovedContacts{"contacts", "practice_id", "id", ""};
inline constexpr ChildKind kMovedEntries{"contact_history", "contact_id", "id", ""};
inline constexpr ChildKind kMovedActivities{"activities", "practice_id", "id", ""};
inline constexpr ChildKind kMovedNextSteps{
    "next_steps", "practice_id", "id",
    "next_steps.state = 'open' AND EXISTS (SELECT 1 FROM next_steps o WHERE o.practice_id = "
    "kept AND o.state = 'open')"};
// A contact's place in the activities it was in; an activity the kept contact was in already
// keeps the other's place with it in the store.
inline constexpr ChildKind kMovedActivityPlaces{
    "activity_contacts", "contact_id", "activity_id",
    "EXISTS (SELECT 1 FROM activity_contacts o WHERE o.activity_id = "
    "activity_contacts.activity_id AND o.contact_id = kept)"};
inline constexpr ChildKind kMovedPlans{
    "practice_plans", "practice_id", nullptr,
    "EXISTS (SELECT 1 FROM practice_plans o WHERE o.practice_id = kept)"};

// Keeps row `id` of `table` ("practices" or "contacts"), the record kept, as it is now.
void keep_kept_record(SQLite::Database& connection, std::int64_t change, const char* table,
                      std::int64_t id);

// Moves the rows of `kind` under `from` to `to` and remembers each move; answers how many
// rows moved.
std::int64_t move_children(SQLite::Database& connection, std::int64_t change, const ChildKind& kind,
                           std::int64_t from, std::int64_t to);

// Once practices and contacts (JSON arrays of identifiers) are back from the store, the
// rows a merge moved away from them go back to them, when they are still where it put them.
void return_moved_children(SQLite::Database& connection, const std::string& practices,
                           const std::string& contacts);

// The record kept by the change's merge, if it was one, back as it was before the merge.
void put_kept_record_back(SQLite::Database& connection, std::int64_t change);

}  // namespace quorvel::merge_log
