#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <string>
#include <vector>

#include "records/practice_with_contacts.hpp"

namespace quorvel {

// Stores imported contacts in the transaction the caller holds open, each under a practice
// already stored; once they are in, record_marked_sent() gives each contact imported as sent
// its mark in the history, dated now.
class ImportedContacts {
 public:
  explicit ImportedContacts(SQLite::Database& connection);
  void insert(Contact& contact, std::int64_t practice_id);
  void record_marked_sent();

 private:
  static const std::string& insert_sql();

  SQLite::Database& connection_;
  SQLite::Statement insert_;
  // Every contact stored from here on has a greater identifier (the table's identifiers are
  // never reused), so the ones this import stored are found without keeping a list of them.
  std::int64_t stored_before_;
};

// Stores imported practices, each with its contacts, in the transaction the caller holds open,
// and then, by record_marked_sent(), the marks of the contacts imported as sent; counts the
// contacts stored. Shared by `import_contacts` and the import of a preview's sheets, so both
// store exactly alike.
class ImportedPractices {
 public:
  explicit ImportedPractices(SQLite::Database& connection);
  void insert(PracticeWithContacts& entry);
  void record_marked_sent();
  [[nodiscard]] std::int64_t stored_contacts() const { return stored_contacts_; }

 private:
  SQLite::Database& connection_;
  SQLite::Statement insert_practice_;
  ImportedContacts contacts_;
  std::int64_t stored_contacts_ = 0;
};

// Stores the practices, each with its contacts, in the transaction the caller holds open on
// `connection`; answers how many contacts were stored.
std::int64_t insert_practices(SQLite::Database& connection,
                              std::vector<PracticeWithContacts>& practices);

// The names of every stored practice, as the import leaves them out.
std::vector<std::string> stored_practice_names(SQLite::Database& connection);

}  // namespace quorvel
