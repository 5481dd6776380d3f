#include "commands/deleted_store.hpp"

#include <SQLiteCpp/Statement.h>

#include <algorithm>
#include <optional>

#include "commands/change_log.hpp"
#include "commands/merge_log.hpp"
#include "db/change_schema.hpp"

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

const std::string kListed = "(SELECT value FROM json_each(?))";
const std::string kIn = " IN " + kListed;
const std::string kPractices = db::kPracticeColumns;
const std::string kContacts = db::kContactColumns;
const std::string kHistory = db::kHistoryColumns;
// The stored contacts that went with the practices named by a JSON array.
const std::string kWithPractices =
    "(SELECT id FROM deleted_contacts WHERE with_practice = 1 AND "
    "practice_id" +
    kIn + ")";

// Moves the stored contacts that `rows` names (a list of identifiers in SQL with one
// parameter, `key`) back, with their history.
void restore_contact_rows(SQLite::Database& connection, const std::string& rows,
                          const std::string& key) {
  run(connection,
      "INSERT INTO contacts (" + kContacts + ") SELECT " + kContacts +
          " FROM deleted_contacts WHERE id IN " + rows,
      key);
  run(connection,
      "INSERT INTO contact_history (" + kHistory + ") SELECT " + kHistory +
          " FROM deleted_history WHERE contact_id IN " + rows,
      key);
  run(connection, "DELETE FROM deleted_history WHERE contact_id IN " + rows, key);
  run(connection, "DELETE FROM deleted_contacts WHERE id IN " + rows, key);
}

void restore_practices(SQLite::Database& connection, const std::string& ids) {
  run(connection,
      "INSERT INTO practices (" + kPractices + ") SELECT " + kPractices +
          " FROM deleted_practices WHERE id" + kIn,
      ids);
  restore_contact_rows(connection, kWithPractices, ids);
  run(connection, "DELETE FROM deleted_practices WHERE id" + kIn, ids);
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
  // The contacts and their history follow by the tables' cascades.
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
  run(connection, "DELETE FROM contacts WHERE id" + kIn, ids);
  return contacts;
}

namespace {

// Adds to `practices` the stored practices of the contacts that `rows` (a condition on the
// stored contacts `c`, with one parameter, `key`) selects and whose practice is not live; a
// contact whose practice is nowhere cannot come back.
template <typename Key>
Result<Nothing> practices_to_bring(SQLite::Database& connection, const std::string& rows,
                                   const Key& key, std::vector<std::int64_t>& practices) {
  SQLite::Statement gone(connection,
                         "SELECT DISTINCT c.practice_id, c.id, EXISTS (SELECT 1 FROM "
                         "deleted_practices d WHERE d.id = c.practice_id) FROM deleted_contacts c "
                         "WHERE " +
                             rows +
                             " AND NOT EXISTS (SELECT 1 FROM practices p WHERE "
                             "p.id = c.practice_id)");
  gone.bind(1, key);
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
  return Nothing{};
}

}  // namespace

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
  if (Result<Nothing> found = practices_to_bring(connection, "c.id" + kIn, contact_ids, practices);
      !found) {
    return found;
  }
  const std::string practice_ids = changes::id_list(practices);
  restore_practices(connection, practice_ids);
  restore_contact_rows(connection, kListed, contact_ids);
  // A record merged away comes back with what the merge moved from it.
  merge_log::return_moved_children(connection, practice_ids, contact_ids);
  return Nothing{};
}

Result<Nothing> put_back_change(SQLite::Database& connection, std::int64_t change) {
  std::vector<std::int64_t> elsewhere;
  if (Result<Nothing> found = practices_to_bring(
          connection, "c.change_id = ? AND c.with_practice = 0", change, elsewhere);
      !found) {
    return found;
  }
  if (!elsewhere.empty()) {
    restore_practices(connection, changes::id_list(elsewhere));
  }
  // Everything the change stored, by its number; the rows go with the change.
  run(connection,
      "INSERT INTO practices (" + kPractices + ") SELECT " + kPractices +
          " FROM deleted_practices WHERE change_id = ?",
      change);
  run(connection,
      "INSERT INTO contacts (" + kContacts + ") SELECT " + kContacts +
          " FROM deleted_contacts WHERE change_id = ?",
      change);
  run(connection,
      "INSERT INTO contact_history (" + kHistory + ") SELECT " + kHistory +
          " FROM deleted_history WHERE change_id = ?",
      change);
  // A record merged away comes back with what the merge moved from it.
  const auto ids_of = [&](const char* sql) {
    SQLite::Statement query(connection, sql);
    query.bind(1, change);
    return query.executeStep() ? query.getColumn(0).getString() : std::string("[]");
  };
  merge_log::return_moved_children(
      connection, ids_of("SELECT json_group_array(id) FROM deleted_practices WHERE change_id = ?"),
      ids_of("SELECT json_group_array(id) FROM deleted_contacts WHERE change_id = ? AND "
             "with_practice = 0"));
  return Nothing{};
}

}  // namespace quorvel::store
