#include "db/legacy_migration.hpp"

#include <SQLiteCpp/Statement.h>

#include <cstdint>
#include <string>

#include "db/schema.hpp"

namespace quorvel::db {
namespace {

// The nine practice fields of a legacy row as the texts they become. Nulls turn into
// '' and every value into text, so rows that become the same practice compare equal
// to it and to each other.
constexpr const char* kLegacyPracticeFields[] = {
    "practice_name",  "practice_type", "practice_phone", "practice_street", "practice_city",
    "practice_state", "practice_zip",  "category",       "practice_notes"};
constexpr const char* kPracticeColumns[] = {"name",  "type_", "phone",    "street", "city",
                                            "state", "zip",   "category", "notes"};

std::string legacy_text(const char* column) {
  return std::string("CAST(COALESCE(c.") + column + ", '') AS TEXT)";
}

std::string insert_practices_sql() {
  std::string columns;
  std::string values;
  for (std::size_t i = 0; i < std::size(kPracticeColumns); ++i) {
    if (i > 0) {
      columns += ", ";
      values += ", ";
    }
    columns += kPracticeColumns[i];
    values += legacy_text(kLegacyPracticeFields[i]);
  }
  return "INSERT INTO practices (" + columns + ") SELECT DISTINCT " + values + " FROM contacts c";
}

// Each legacy row joins exactly one of the practices just created: they are the
// distinct combinations of the nine fields, all with identifiers above `?`.
std::string insert_contacts_sql() {
  std::string match = "p.id > ?";
  for (std::size_t i = 0; i < std::size(kPracticeColumns); ++i) {
    match += std::string(" AND p.") + kPracticeColumns[i] + " IS " +
             legacy_text(kLegacyPracticeFields[i]);
  }
  return "INSERT INTO contacts_new (practice_id, salutation, first_name, last_name, title, email, "
         "phone, emailed, notes) "
         "SELECT p.id, '', COALESCE(c.name, ''), '', COALESCE(c.title, ''), "
         "COALESCE(c.email, ''), COALESCE(c.phone, ''), COALESCE(c.emailed, 0), "
         "COALESCE(c.notes, '') "
         "FROM contacts c JOIN practices p ON " +
         match + " ORDER BY c.rowid";
}

}  // namespace

bool has_legacy_layout(SQLite::Database& connection) {
  return connection
             .execAndGet(
                 "SELECT COUNT(*) FROM pragma_table_info('contacts') WHERE name='practice_name'")
             .getInt64() > 0;
}

void migrate_legacy_layout(SQLite::Database& connection) {
  const std::int64_t last_practice_before =
      connection.execAndGet("SELECT COALESCE(MAX(id), 0) FROM practices").getInt64();
  connection.exec(insert_practices_sql());
  connection.exec(std::string("CREATE TABLE contacts_new ") + kContactsColumns + ";");
  SQLite::Statement copy_people(connection, insert_contacts_sql());
  copy_people.bind(1, last_practice_before);
  copy_people.exec();
  connection.exec("DROP TABLE contacts;");
  connection.exec("ALTER TABLE contacts_new RENAME TO contacts;");
  connection.exec(kCreatePracticeIndex);
}

}  // namespace quorvel::db
