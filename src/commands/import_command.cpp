#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <optional>
#include <string>
#include <utility>

#include "commands/commands.hpp"
#include "commands/practice_import.hpp"
#include "db/schema.hpp"
#include "records/record_sql.hpp"

namespace quorvel {

ImportedContacts::ImportedContacts(SQLite::Database& connection)
    : connection_(connection),
      insert_(connection, insert_sql()),
      // A contact imported as sent is dated at the import, so that it comes due for a
      // follow-up.
      record_sent_(connection,
                   "INSERT INTO contact_history (contact_id, kind, by_import) VALUES (?, ?, 1)") {
  record_sent_.bind(2, db::kEntryMarkedSent);
}

const std::string& ImportedContacts::insert_sql() {
  static const std::string sql = records::insert_sql<Contact>(records::Write::kImport);
  return sql;
}

void ImportedContacts::insert(Contact& contact, std::int64_t practice_id) {
  contact.practice_id = practice_id;
  records::bind_written(insert_, contact, records::Write::kImport);
  insert_.exec();
  insert_.reset();
  if (contact.emailed) {
    record_sent_.bind(1, connection_.getLastInsertRowid());
    record_sent_.exec();
    record_sent_.reset();
  }
}

ImportedPractices::ImportedPractices(SQLite::Database& connection)
    : connection_(connection),
      insert_practice_(connection, records::insert_sql<Practice>(records::Write::kSave)),
      contacts_(connection) {}

void ImportedPractices::insert(PracticeWithContacts& entry) {
  records::bind_written(insert_practice_, entry.practice, records::Write::kSave);
  insert_practice_.exec();
  insert_practice_.reset();
  const std::int64_t practice_id = connection_.getLastInsertRowid();
  for (Contact& contact : entry.contacts) {
    contacts_.insert(contact, practice_id);
    ++stored_contacts_;
  }
}

std::int64_t insert_practices(SQLite::Database& connection,
                              std::vector<PracticeWithContacts>& practices) {
  ImportedPractices store(connection);
  for (PracticeWithContacts& entry : practices) {
    store.insert(entry);
  }
  return store.stored_contacts();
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
Result<std::int64_t> import_contacts_as_read(DbState& state, const PracticeReader& read) {
  return state.run<std::int64_t>([&](SQLite::Database& connection) -> Result<std::int64_t> {
    SQLite::Transaction transaction(connection, SQLite::TransactionBehavior::IMMEDIATE);
    ImportedPractices store(connection);
    // Once a practice cannot be stored the rest is still read, without storing, so that a
    // request that is itself at fault is refused for that, as if it had been read first.
    std::optional<std::string> store_failure;
    Result<Nothing> read_all = read([&](PracticeWithContacts& entry) {
      if (store_failure) {
        return;
      }
      try {
        store.insert(entry);
      } catch (const SQLite::Exception& error) {
        store_failure = error.what();
      }
    });
    if (!read_all) {
      return std::move(read_all).error();
    }
    if (store_failure) {
      return Error{*std::move(store_failure)};
    }
    transaction.commit();
    return store.stored_contacts();
  });
}

Result<std::int64_t> import_contacts(DbState& state, std::vector<PracticeWithContacts> practices) {
  return import_contacts_as_read(state, [&](const PracticeSink& store) -> Result<Nothing> {
    for (PracticeWithContacts& entry : practices) {
      store(entry);
    }
    return Nothing{};
  });
}

}  // namespace quorvel
