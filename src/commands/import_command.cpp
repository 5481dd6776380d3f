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

namespace {

std::int64_t last_contact_id(SQLite::Database& connection) {
  return connection
      .execAndGet(std::string("SELECT coalesce(max(id), 0) FROM ") +
                  records::Shape<Contact>::kTable)
      .getInt64();
}

}  // namespace

ImportedContacts::ImportedContacts(SQLite::Database& connection)
    : connection_(connection),
      insert_(connection, insert_sql()),
      stored_before_(last_contact_id(connection)) {}

const std::string& ImportedContacts::insert_sql() {
  static const std::string sql = records::insert_sql<Contact>(records::Write::kImport);
  return sql;
}

void ImportedContacts::insert(Contact& contact, std::int64_t practice_id) {
  contact.practice_id = practice_id;
  records::bind_written(insert_, contact, records::Write::kImport);
  insert_.exec();
  insert_.reset();
}

// A contact imported as sent is dated at the import, so that it comes due for a follow-up.
// One statement for all of them: the history's checks cost a temporary table per statement.
void ImportedContacts::record_marked_sent() {
  SQLite::Statement record(connection_,
                           std::string("INSERT INTO contact_history (contact_id, kind, by_import) "
                                       "SELECT id, ?, 1 FROM ") +
                               records::Shape<Contact>::kTable + " WHERE id > ? AND emailed = 1");
  record.bind(1, db::kEntryMarkedSent);
  record.bind(2, stored_before_);
  record.exec();
  stored_before_ = last_contact_id(connection_);
}

ImportedPractices::ImportedPractices(SQLite::Database& connection)
    : connection_(connection),
      insert_practice_(connection, records::insert_sql<Practice>(records::Write::kSave)),
      contacts_(connection) {}

void ImportedPractices::record_marked_sent() { contacts_.record_marked_sent(); }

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
  store.record_marked_sent();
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
    store.record_marked_sent();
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
