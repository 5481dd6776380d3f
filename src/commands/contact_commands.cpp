#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <utility>

#include "commands/commands.hpp"
#include "commands/row_writes.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {
namespace {

// Binds practice_id, the six person texts and notes to parameters 1 to 8.
void bind_contact_fields(SQLite::Statement& statement, const Contact& contact) {
  statement.bind(1, contact.practice_id);
  sql_rows::bind_person_texts(statement, 2, contact);
  statement.bindNoCopy(8, contact.notes);
}

// Runs `update_sql`, whose parameters are the emailed flag and the key of the rows to mark.
Result<Nothing> set_emailed(DbState& state, const char* update_sql, bool emailed,
                            std::int64_t key) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement update(connection, update_sql);
    update.bind(1, emailed ? 1 : 0);
    update.bind(2, key);
    update.exec();
    return Nothing{};
  });
}

}  // namespace

Result<std::vector<Contact>> get_contacts(DbState& state) {
  return state.run<std::vector<Contact>>([](SQLite::Database& connection) {
    RowQuery query(connection,
                   "SELECT c.id, c.practice_id, p.name, p.category, p.city, p.state, c.salutation, "
                   "c.first_name, c.last_name, c.title, c.email, c.phone, c.emailed, c.notes "
                   "FROM contacts c JOIN practices p ON p.id = c.practice_id "
                   "ORDER BY p.name, c.last_name, c.first_name");
    // Sized once from the contact count (every listed row is a contact): growing by
    // doubling would fault in and copy about twice the final list's memory.
    std::vector<Contact> contacts;
    contacts.reserve(static_cast<std::size_t>(
        connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64()));
    while (query.next()) {
      Contact& contact = contacts.emplace_back();
      contact.id = query.integer(0);
      contact.practice_id = query.integer(1);
      contact.practice_name = query.text(2);
      contact.practice_category = query.text(3);
      contact.practice_city = query.text(4);
      contact.practice_state = query.text(5);
      sql_rows::read_person_columns(query, 6, contact);
    }
    return contacts;
  });
}

Result<std::int64_t> upsert_contact(DbState& state, Contact contact) {
  return row_writes::upsert(
      state, std::move(contact),
      "UPDATE contacts SET practice_id=?, salutation=?, first_name=?, last_name=?, title=?, "
      "email=?, phone=?, notes=?, updated_at=datetime('now') WHERE id=?",
      "INSERT INTO contacts (practice_id, salutation, first_name, last_name, title, email, "
      "phone, notes) VALUES (?,?,?,?,?,?,?,?)",
      bind_contact_fields);
}

Result<Nothing> delete_contact(DbState& state, std::int64_t id) {
  return row_writes::delete_by_id(state, "DELETE FROM contacts WHERE id=?", id);
}

Result<Nothing> mark_emailed(DbState& state, std::int64_t id, bool emailed) {
  return set_emailed(state, "UPDATE contacts SET emailed=?, updated_at=datetime('now') WHERE id=?",
                     emailed, id);
}

Result<Nothing> mark_practice_emailed(DbState& state, std::int64_t practice_id, bool emailed) {
  return set_emailed(state,
                     "UPDATE contacts SET emailed=?, updated_at=datetime('now') "
                     "WHERE practice_id=? AND email != ''",
                     emailed, practice_id);
}

}  // namespace quorvel
