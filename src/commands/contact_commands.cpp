#include <SQLiteCpp/Statement.h>

#include "commands/commands.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {
namespace {

// Binds practice_id, the six person texts and notes to parameters 1 to 8.
void bind_contact_fields(SQLite::Statement& statement, const Contact& contact) {
  statement.bind(1, contact.practice_id);
  statement.bindNoCopy(2, contact.salutation);
  statement.bindNoCopy(3, contact.first_name);
  statement.bindNoCopy(4, contact.last_name);
  statement.bindNoCopy(5, contact.title);
  statement.bindNoCopy(6, contact.email);
  statement.bindNoCopy(7, contact.phone);
  statement.bindNoCopy(8, contact.notes);
}

}  // namespace

CommandResult<std::vector<Contact>> get_contacts(DbState& state) {
  return state.run<std::vector<Contact>>([](SQLite::Database& connection) {
    RowQuery query(connection,
                   "SELECT c.id, c.practice_id, p.name, p.category, p.city, p.state, c.salutation, "
                   "c.first_name, c.last_name, c.title, c.email, c.phone, c.emailed, c.notes "
                   "FROM contacts c JOIN practices p ON p.id = c.practice_id "
                   "ORDER BY p.name, c.last_name, c.first_name");
    std::vector<Contact> contacts;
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

CommandResult<std::int64_t> upsert_contact(DbState& state, Contact contact) {
  return state.run<std::int64_t>([&](SQLite::Database& connection) -> std::int64_t {
    if (contact.id) {
      SQLite::Statement update(
          connection,
          "UPDATE contacts SET practice_id=?, salutation=?, first_name=?, last_name=?, title=?, "
          "email=?, phone=?, notes=?, updated_at=datetime('now') WHERE id=?");
      bind_contact_fields(update, contact);
      update.bind(9, *contact.id);
      update.exec();
      return *contact.id;
    }
    SQLite::Statement insert(
        connection,
        "INSERT INTO contacts (practice_id, salutation, first_name, last_name, title, email, "
        "phone, notes) VALUES (?,?,?,?,?,?,?,?)");
    bind_contact_fields(insert, contact);
    insert.exec();
    return connection.getLastInsertRowid();
  });
}

CommandResult<Nothing> delete_contact(DbState& state, std::int64_t id) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement remove(connection, "DELETE FROM contacts WHERE id=?");
    remove.bind(1, id);
    remove.exec();
    return Nothing{};
  });
}

CommandResult<Nothing> mark_emailed(DbState& state, std::int64_t id, bool emailed) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement update(
        connection, "UPDATE contacts SET emailed=?, updated_at=datetime('now') WHERE id=?");
    update.bind(1, emailed ? 1 : 0);
    update.bind(2, id);
    update.exec();
    return Nothing{};
  });
}

CommandResult<Nothing> mark_practice_emailed(DbState& state, std::int64_t practice_id,
                                             bool emailed) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    SQLite::Statement update(connection,
                             "UPDATE contacts SET emailed=?, updated_at=datetime('now') "
                             "WHERE practice_id=? AND email != ''");
    update.bind(1, emailed ? 1 : 0);
    update.bind(2, practice_id);
    update.exec();
    return Nothing{};
  });
}

}  // namespace quorvel
