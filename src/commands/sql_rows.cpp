/*
 * Maps practices and the person part of contacts to and from SQL by position. Columns count from 0
 * and parameters from 1, and the orders here must change together with the statements that use
 * them.
 */
#include "commands/sql_rows.hpp"

namespace quorvel::sql_rows {

Practice practice_at(const RowQuery& row) {
  Practice practice;
  // The id takes column 0, which is why each text field has the same number here as in
  // bind_practice_texts.
  practice.id = row.integer(0);
  practice.name = row.text(1);
  practice.type_ = row.text(2);
  practice.veeva_id = row.text(3);
  practice.phone = row.text(4);
  practice.street = row.text(5);
  practice.city = row.text(6);
  practice.state = row.text(7);
  practice.zip = row.text(8);
  practice.category = row.text(9);
  practice.notes = row.text(10);
  return practice;
}

void bind_practice_texts(SQLite::Statement& statement, const Practice& practice) {
  statement.bindNoCopy(1, practice.name);
  statement.bindNoCopy(2, practice.type_);
  statement.bindNoCopy(3, practice.veeva_id);
  statement.bindNoCopy(4, practice.phone);
  statement.bindNoCopy(5, practice.street);
  statement.bindNoCopy(6, practice.city);
  statement.bindNoCopy(7, practice.state);
  statement.bindNoCopy(8, practice.zip);
  statement.bindNoCopy(9, practice.category);
  statement.bindNoCopy(10, practice.notes);
}

// With first = 2, the salutation goes to 2 and the phone to 7; emailed and notes are left to the
// caller to bind.
void bind_person_texts(SQLite::Statement& statement, int first, const Contact& contact) {
  statement.bindNoCopy(first, contact.salutation);
  statement.bindNoCopy(first + 1, contact.first_name);
  statement.bindNoCopy(first + 2, contact.last_name);
  statement.bindNoCopy(first + 3, contact.title);
  statement.bindNoCopy(first + 4, contact.email);
  statement.bindNoCopy(first + 5, contact.phone);
}

void read_person_columns(const RowQuery& row, int first, Contact& contact) {
  contact.salutation = row.text(first);
  contact.first_name = row.text(first + 1);
  contact.last_name = row.text(first + 2);
  contact.title = row.text(first + 3);
  contact.email = row.text(first + 4);
  contact.phone = row.text(first + 5);
  // SQLite has no boolean type, so any nonzero integer counts as true.
  contact.emailed = row.integer(first + 6) != 0;
  contact.notes = row.text(first + 7);
}

}  // namespace quorvel::sql_rows
