#include "commands/deleted_store.hpp"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>

#include "commands/change_log.hpp"
#include "commands/merge_log.hpp"
#include "db/change_schema.hpp"
#include "db/field_log_schema.hpp"

namespace quorvel::store {
namespace {

using namespace std::string_literals;

// Runs `sql` with the values bound in order; answers the rows it changed.
template <typename... Values>
std::int64_t run(SQLite::Database& connection, const std::string& sql, const Values&... values) {
  SQLite::Statement statement(connection, sql);
  int parameter = 0;
  (statement.bind(++parameter, values), ...);
  return statement.exec();
}

std::vector<std::int64_t> ids_of(SQLite::Database& connection, const std::string& sql,
                                 std::int64_t key) {
  SQLite::Statement query(connection, sql);
  query.bind(1, key);
  std::vector<std::int64_t> ids;
  while (query.executeStep()) {
    ids.push_back(query.getColumn(0).getInt64());
  }
  return ids;
}

const std::string kIn = " IN (SELECT value FROM json_each(?))";
const std::string kPractices = db::kPracticeColumns;
const std::string kContacts = db::kContactColumns;
const std::string kHistory = db::kHistoryColumns;
// The stored contacts that went with the practices named by a JSON array.
const std::string kWithPractices =
    "(SELECT id FROM deleted_contacts WHERE with_practice = 1 AND "
    "practice_id" +
    kIn + ")";

const std::string kActivities = db::kActivityColumns;
const std::string kSteps = db::kNextStepColumns;
const std::string kPlans = db::kPracticePlanColumns;
const std::string kSeen = db::kActivityContactColumns;
const std::string kSnoozes = db::kFollowUpSnoozeColumns;

// The practices' field log goes into the store with them: their activities with everyone in
// them, next steps, plans, and the put-off follow-ups of their contacts.
void keep_field_log_of_practices(SQLite::Database& connection, std::int64_t change,
                                 const std::string& ids) {
  run(connection,
      "INSERT INTO deleted_activities (change_id, " + kActivities + ") SELECT ?, " + kActivities +
          " FROM activities WHERE practice_id" + kIn,
      change, ids);
  run(connection,
      "INSERT INTO deleted_activity_contacts (change_id, " + kSeen + ") SELECT ?, " + kSeen +
          " FROM activity_contacts WHERE activity_id IN (SELECT id FROM "
          "deleted_activities WHERE change_id = ?)",
      change, change);
  run(connection,
      "INSERT INTO deleted_next_steps (change_id, " + kSteps + ") SELECT ?, " + kSteps +
          " FROM next_steps WHERE practice_id" + kIn,
      change, ids);
  run(connection,
      "INSERT INTO deleted_practice_plans (change_id, " + kPlans + ") SELECT ?, " + kPlans +
          " FROM practice_plans WHERE practice_id" + kIn,
      change, ids);
  run(connection,
      "INSERT INTO deleted_follow_up_snoozes (change_id, " + kSnoozes + ") SELECT ?, " + kSnoozes +
          " FROM follow_up_snoozes WHERE contact_id IN (SELECT id FROM "
          "contacts WHERE practice_id" +
          kIn + ")",
      change, ids);
}

// A contact deleted on its own leaves its activities; its place in them and its put-off
// follow-up go into the store.
void keep_field_log_of_contacts(SQLite::Database& connection, std::int64_t change,
                                const std::string& ids) {
  run(connection,
      "INSERT INTO deleted_activity_contacts (change_id, " + kSeen + ") SELECT ?, " + kSeen +
          " FROM activity_contacts WHERE contact_id" + kIn,
      change, ids);
  run(connection,
      "INSERT INTO deleted_follow_up_snoozes (change_id, " + kSnoozes + ") SELECT ?, " + kSnoozes +
          " FROM follow_up_snoozes WHERE contact_id" + kIn,
      change, ids);
}

// Puts back the places in activities and the put-off follow-ups of contacts that are live
// again, for the activities that are live (`activities` selects the stored places to look at).
void restore_places(SQLite::Database& connection, const std::string& activities,
                    const std::string& ids) {
  const std::string live = activities +
                           " AND contact_id IN (SELECT id FROM contacts) AND activity_id IN "
                           "(SELECT id FROM activities)";
  run(connection,
      "INSERT OR IGNORE INTO activity_contacts (" + kSeen + ") SELECT " + kSeen +
          " FROM deleted_activity_contacts WHERE " + live,
      ids);
  run(connection, "DELETE FROM deleted_activity_contacts WHERE " + live, ids);
  const std::string snoozed = "contact_id IN (SELECT id FROM contacts)";
  run(connection, "INSERT OR IGNORE INTO follow_up_snoozes (" + kSnoozes + ") SELECT " + kSnoozes +
                      " FROM deleted_follow_up_snoozes WHERE " + snoozed);
  run(connection, "DELETE FROM deleted_follow_up_snoozes WHERE " + snoozed);
}

void restore_field_log_of_practices(SQLite::Database& connection, const std::string& ids) {
  run(connection,
      "INSERT INTO activities (" + kActivities + ") SELECT " + kActivities +
          " FROM deleted_activities WHERE practice_id" + kIn,
      ids);
  run(connection,
      "INSERT INTO next_steps (" + kSteps + ") SELECT " + kSteps +
          " FROM deleted_next_steps WHERE practice_id" + kIn,
      ids);
  run(connection,
      "INSERT INTO practice_plans (" + kPlans + ") SELECT " + kPlans +
          " FROM deleted_practice_plans WHERE practice_id" + kIn,
      ids);
  restore_places(connection,
                 "activity_id IN (SELECT id FROM deleted_activities WHERE practice_id" + kIn + ")",
                 ids);
  run(connection, "DELETE FROM deleted_practice_plans WHERE practice_id" + kIn, ids);
  run(connection, "DELETE FROM deleted_next_steps WHERE practice_id" + kIn, ids);
  run(connection, "DELETE FROM deleted_activities WHERE practice_id" + kIn, ids);
}

void restore_practices(SQLite::Database& connection, const std::string& ids) {
  run(connection,
      "INSERT INTO practices (" + kPractices + ") SELECT " + kPractices +
          " FROM deleted_practices WHERE id" + kIn,
      ids);
  run(connection,
      "INSERT INTO contacts (" + kContacts + ") SELECT " + kContacts +
          " FROM deleted_contacts WHERE id IN " + kWithPractices,
      ids);
  run(connection,
      "INSERT INTO contact_history (" + kHistory + ") SELECT " + kHistory +
          " FROM deleted_history WHERE contact_id IN " + kWithPractices,
      ids);
  run(connection, "DELETE FROM deleted_history WHERE contact_id IN " + kWithPractices, ids);
  run(connection, "DELETE FROM deleted_contacts WHERE id IN " + kWithPractices, ids);
  run(connection, "DELETE FROM deleted_practices WHERE id" + kIn, ids);
  restore_field_log_of_practices(connection, ids);
}

void restore_contacts(SQLite::Database& connection, const std::string& ids) {
  run(connection,
      "INSERT INTO contacts (" + kContacts + ") SELECT " + kContacts +
          " FROM deleted_contacts WHERE id" + kIn,
      ids);
  run(connection,
      "INSERT INTO contact_history (" + kHistory + ") SELECT " + kHistory +
          " FROM deleted_history WHERE contact_id" + kIn,
      ids);
  run(connection, "DELETE FROM deleted_history WHERE contact_id" + kIn, ids);
  run(connection, "DELETE FROM deleted_contacts WHERE id" + kIn, ids);
  restore_places(connection, "contact_id" + kIn, ids);
}

Error not_stored(const char* what, std::int64_t id) {
  return Error{"no deleted "s + what + " has the identifier " + std::to_string(id) +
               "; it may have been restored or emptied for good"};
}

}  // namespace

std::int64_t keep_practices(SQLite::Database& connection, std::int64_t change,
                            const std::string& ids) {
  run(connection,
      "INSERT INTO deleted_practices (change_id, " + kPractices + ") SELECT ?, " + kPractices +
          " FROM practices WHERE id" + kIn,
      change, ids);
  const std::int64_t contacts =
      run(connection,
          "INSERT INTO deleted_contacts (change_id, with_practice, " + kContacts +
              ") SELECT ?, 1, " + kContacts + " FROM contacts WHERE practice_id" + kIn,
          change, ids);
  run(connection,
      "INSERT INTO deleted_history (change_id, " + kHistory + ") SELECT ?, " + kHistory +
          " FROM contact_history WHERE contact_id IN (SELECT id FROM "
          "deleted_contacts WHERE change_id = ?)",
      change, change);
  keep_field_log_of_practices(connection, change, ids);
  // The contacts, their history and the field log follow by the tables' cascades.
  run(connection, "DELETE FROM practices WHERE id" + kIn, ids);
  return contacts;
}

std::int64_t keep_contacts(SQLite::Database& connection, std::int64_t change,
                           const std::string& ids) {
  const std::int64_t contacts =
      run(connection,
          "INSERT INTO deleted_contacts (change_id, with_practice, " + kContacts +
              ") SELECT ?, 0, " + kContacts + " FROM contacts WHERE id" + kIn,
          change, ids);
  run(connection,
      "INSERT INTO deleted_history (change_id, " + kHistory + ") SELECT ?, " + kHistory +
          " FROM contact_history WHERE contact_id" + kIn,
      change, ids);
  keep_field_log_of_contacts(connection, change, ids);
  run(connection, "DELETE FROM contacts WHERE id" + kIn, ids);
  return contacts;
}

Result<Nothing> put_back(SQLite::Database& connection, std::vector<std::int64_t> practices,
                         const std::vector<std::int64_t>& contacts) {
  const std::string contact_ids = changes::id_list(contacts);
  if (auto missing =
          changes::first_missing(connection, "deleted_practices", changes::id_list(practices))) {
    return not_stored("practice", *missing);
  }
  if (auto missing = changes::first_missing(
          connection, "(SELECT id FROM deleted_contacts WHERE with_practice = 0)", contact_ids)) {
    return not_stored("contact", *missing);
  }
  // A contact comes back to its practice: when that is stored too, it comes back first.
  SQLite::Statement gone(connection,
                         "SELECT DISTINCT c.practice_id, c.id, EXISTS (SELECT 1 FROM "
                         "deleted_practices d WHERE d.id = c.practice_id) FROM deleted_contacts c "
                         "WHERE c.id" +
                             kIn +
                             " AND NOT EXISTS (SELECT 1 FROM practices p WHERE "
                             "p.id = c.practice_id)");
  gone.bind(1, contact_ids);
  while (gone.executeStep()) {
    const std::int64_t practice = gone.getColumn(0).getInt64();
    if (gone.getColumn(2).getInt() == 0) {
      return Error{"the contact " + std::to_string(gone.getColumn(1).getInt64()) +
                   " cannot be restored: its practice is no longer kept"};
    }
    if (std::find(practices.begin(), practices.end(), practice) == practices.end()) {
      practices.push_back(practice);
    }
  }
  const std::string practice_ids = changes::id_list(practices);
  restore_practices(connection, practice_ids);
  restore_contacts(connection, contact_ids);
  // A record merged away comes back with what the merge moved from it.
  merge_log::return_moved_children(connection, practice_ids, contact_ids);
  return Nothing{};
}

std::vector<std::int64_t> practices_of(SQLite::Database& connection, std::int64_t change) {
  return ids_of(connection, "SELECT id FROM deleted_practices WHERE change_id = ?", change);
}

std::vector<std::int64_t> contacts_of(SQLite::Database& connection, std::int64_t change) {
  return ids_of(connection,
                "SELECT id FROM deleted_contacts WHERE change_id = ? AND with_practice = 0",
                change);
}

}  // namespace quorvel::store
