#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <cstddef>
#include <string>

#include "commands/bulk_change.hpp"
#include "commands/commands.hpp"
#include "commands/contact_list.hpp"
#include "db/row_query.hpp"
#include "db/schema.hpp"
#include "records/record_sql.hpp"

namespace quorvel {
namespace {

// Marks the rows that `rows` (a condition with one parameter, `key`) selects, and records a
// history entry for each whose mark changes, in one transaction: the history never tells of
// a change that did not happen, nor misses one that did.
Result<Nothing> set_emailed(DbState& state, const std::string& rows, bool emailed,
                            std::int64_t key) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection);
    SQLite::Statement record(connection,
                             "INSERT INTO contact_history (contact_id, kind) SELECT id, ? "
                             "FROM contacts WHERE " +
                                 rows + " AND (emailed != 0) != ?");
    record.bind(1, emailed ? db::kEntryMarkedSent : db::kEntryMarkedUnsent);
    record.bind(2, key);
    record.bind(3, emailed ? 1 : 0);
    record.exec();
    SQLite::Statement update(
        connection, "UPDATE contacts SET emailed=?, updated_at=datetime('now') WHERE " + rows);
    update.bind(1, emailed ? 1 : 0);
    update.bind(2, key);
    update.exec();
    transaction.commit();
    return Nothing{};
  });
}

// Every contact with its practice's joined fields; a condition on `c` may follow.
const std::string& joined_contacts_sql() {
  static const std::string sql = "SELECT " + records::joined_columns<Contact>("c", "p") +
                                 " FROM contacts c JOIN practices p ON p.id = c.practice_id";
  return sql;
}

}  // namespace

std::vector<Contact> contacts_in_list_order(SQLite::Database& connection) {
  // The identifier settles equal names, so that a page that puts one changed contact in its
  // place finds the same place as a fresh read of the whole list.
  static const std::string sql =
      joined_contacts_sql() + " ORDER BY p.name, c.last_name, c.first_name, c.id";
  RowQuery query(connection, sql.c_str());
  // Sized once from the contact count (every listed row is a contact): growing by
  // doubling would fault in and copy about twice the final list's memory.
  std::vector<Contact> contacts;
  contacts.reserve(
      static_cast<std::size_t>(connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64()));
  while (query.next()) {
    records::read_row(query, contacts.emplace_back(), records::Joins::kRead);
  }
  return contacts;
}

Result<std::vector<Contact>> get_contacts(DbState& state) {
  return state.run<std::vector<Contact>>(contacts_in_list_order);
}

Result<std::optional<Contact>> get_contact(DbState& state, std::int64_t id) {
  return state.run<std::optional<Contact>>([id](SQLite::Database& connection) {
    static const std::string sql = joined_contacts_sql() + " WHERE c.id = ?";
    RowQuery row(connection, sql.c_str());
    row.bind(1, id);
    std::optional<Contact> contact;
    if (row.next()) {
      records::read_row(row, contact.emplace(), records::Joins::kRead);
    }
    return contact;
  });
}

Result<std::int64_t> upsert_contact(DbState& state, Contact contact) {
  return state.run<std::int64_t>(
      [&](SQLite::Database& connection) { return records::save(connection, contact); });
}

Result<Nothing> delete_contact(DbState& state, std::int64_t id) {
  // Into the store, as every delete: it can be restored for the days the store keeps it.
  Result<ChangeDone> done = delete_contacts_as_change(state, {id}, Missing::kNothingToDo);
  if (!done) {
    return std::move(done).error();
  }
  return Nothing{};
}

Result<Nothing> mark_emailed(DbState& state, std::int64_t id, bool emailed) {
  static const std::string rows = "id=?";
  return set_emailed(state, rows, emailed, id);
}

Result<Nothing> mark_practice_emailed(DbState& state, std::int64_t practice_id, bool emailed) {
  // Contacts without an address keep their mark.
  static const std::string rows = "practice_id=? AND email != ''";
  return set_emailed(state, rows, emailed, practice_id);
}

}  // namespace quorvel
