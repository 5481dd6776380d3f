#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

#include "commands/commands.hpp"
#include "commands/practice_import.hpp"
#include "db/schema.hpp"
#include "records/record_sql.hpp"

namespace quorvel {

std::int64_t insert_practices(SQLite::Database& connection,
                              std::vector<PracticeWithContacts>& practices) {
  static const std::string practice_sql = records::insert_sql<Practice>(records::Write::kSave);
  static const std::string contact_sql = records::insert_sql<Contact>(records::Write::kImport);
  SQLite::Statement insert_practice(connection, practice_sql);
  SQLite::Statement insert_contact(connection, contact_sql);
  // A contact imported as sent is dated at the import, so that it comes due for a follow-up.
  SQLite::Statement record_sent(
      connection, "INSERT INTO contact_history (contact_id, kind, by_import) VALUES (?, ?, 1)");
  record_sent.bind(2, db::kEntryMarkedSent);
  std::int64_t stored_contacts = 0;
  for (PracticeWithContacts& entry : practices) {
    records::bind_written(insert_practice, entry.practice, records::Write::kSave);
    insert_practice.exec();
    insert_practice.reset();
    const std::int64_t practice_id = connection.getLastInsertRowid();
    for (Contact& contact : entry.contacts) {
      contact.practice_id = practice_id;
      records::bind_written(insert_contact, contact, records::Write::kImport);
      insert_contact.exec();
      insert_contact.reset();
      if (contact.emailed) {
        record_sent.bind(1, connection.getLastInsertRowid());
        record_sent.exec();
        record_sent.reset();
      }
      ++stored_contacts;
    }
  }
  return stored_contacts;
}

std::vector<std::string> stored_practice_names(SQLite::Database& connection) {
  SQLite::Statement query(connection,
                          std::string("SELECT name FROM ") + records::Shape<Practice>::kTable);
  std::vector<std::string> names;
  while (query.executeStep()) {
    names.push_back(query.getColumn(0).getString());
  }
  return names;
}

// All or nothing: a failure part-way would otherwise leave half a practice stored,
// and the interface's retry skips practices whose name is already stored.
Result<std::int64_t> import_contacts(DbState& state, std::vector<PracticeWithContacts> practices) {
  return state.run<std::int64_t>([&](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    const std::int64_t stored_contacts = insert_practices(connection, practices);
    transaction.commit();
    return stored_contacts;
  });
}

}  // namespace quorvel
