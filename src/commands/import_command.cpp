#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "commands/commands.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {

// All or nothing: a failure part-way would otherwise leave half a practice stored,
// and the interface's retry skips practices whose name is already stored.
Result<std::int64_t> import_contacts(DbState& state, std::vector<PracticeWithContacts> practices) {
  return state.run<std::int64_t>([&](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    SQLite::Statement insert_practice(connection, sql_rows::kInsertPractice);
    SQLite::Statement insert_contact(
        connection,
        "INSERT INTO contacts (practice_id, salutation, first_name, last_name, title, email, "
        "phone, emailed, notes) VALUES (?,?,?,?,?,?,?,?,?)");
    std::int64_t stored_contacts = 0;
    for (const PracticeWithContacts& entry : practices) {
      sql_rows::bind_practice_texts(insert_practice, entry.practice);
      insert_practice.exec();
      insert_practice.reset();
      const std::int64_t practice_id = connection.getLastInsertRowid();
      for (const Contact& contact : entry.contacts) {
        insert_contact.bind(1, practice_id);
        sql_rows::bind_person_texts(insert_contact, 2, contact);
        insert_contact.bind(8, contact.emailed ? 1 : 0);
        insert_contact.bindNoCopy(9, contact.notes);
        insert_contact.exec();
        insert_contact.reset();
        ++stored_contacts;
      }
    }
    transaction.commit();
    return stored_contacts;
  });
}

}  // namespace quorvel
