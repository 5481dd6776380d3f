#include "commands/sql_rows.hpp"

namespace quorvel::sql_rows {

Practice practice_at(const SQLite::Statement& row) {
  Practice practice;
  practice.id = row.getColumn(0).getInt64();
  practice.name = row.getColumn(1).getString();
  practice.type_ = row.getColumn(2).getString();
  practice.veeva_id = row.getColumn(3).getString();
  practice.phone = row.getColumn(4).getString();
  practice.street = row.getColumn(5).getString();
  practice.city = row.getColumn(6).getString();
  practice.state = row.getColumn(7).getString();
  practice.zip = row.getColumn(8).getString();
  practice.category = row.getColumn(9).getString();
  practice.notes = row.getColumn(10).getString();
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

void read_person_columns(const SQLite::Statement& row, int first, Contact& contact) {
  contact.salutation = row.getColumn(first).getString();
  contact.first_name = row.getColumn(first + 1).getString();
  contact.last_name = row.getColumn(first + 2).getString();
  contact.title = row.getColumn(first + 3).getString();
  contact.email = row.getColumn(first + 4).getString();
  contact.phone = row.getColumn(first + 5).getString();
  contact.emailed = row.getColumn(first + 6).getInt64() != 0;
  contact.notes = row.getColumn(first + 7).getString();
}

}  // namespace quorvel::sql_rows
