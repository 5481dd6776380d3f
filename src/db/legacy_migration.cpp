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

// The practices an older program's run stored before it stopped part-way, each an exact copy
// of one made here and left without people; a practice that differs in any field, or has
// people, stays.
std::string delete_leftover_practices_sql() {
  std::string fields = "veeva_id";
  for (const char* column : kPracticeColumns) {
    fields += std::string(", ") + column;
  }
  return "DELETE FROM practices WHERE id <= ?1 AND id NOT IN (SELECT practice_id FROM contacts) "
         "AND (" +
         fields + ") IN (SELECT " + fields + " FROM practices WHERE id > ?1)";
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
  // An older program that stopped part-way through this conversion left its own
  // contacts_new behind. The older table is still here, so it still holds every person and
  // nothing in the leftover is needed.
  connection.exec("DROP TABLE IF EXISTS contacts_new;");
  connection.exec(std::string("CREATE TABLE contacts_new ") + kContactsColumns + ";");
  SQLite::Statement copy_people(connection, insert_contacts_sql());
  copy_people.bind(1, last_practice_before);
  copy_people.exec();
  connection.exec("DROP TABLE contacts;");
  connection.exec("ALTER TABLE contacts_new RENAME TO contacts;");
  connection.exec(kCreatePracticeIndex);
  SQLite::Statement drop_leftovers(connection, delete_leftover_practices_sql());
  drop_leftovers.bind(1, last_practice_before);
  drop_leftovers.exec();
}

}  // namespace quorvel::db
