#include "tests/commands/change_fixture.hpp"

#include <SQLiteCpp/Statement.h>
#include <sqlite3.h>

#include "commands/commands.hpp"

namespace quorvel::testing {

ChangeTest::ChangeTest() : start_(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}) {
  set_clock(start_);
  north_ = ok(upsert_practice(*state_, practice_named("North Clinic", "Pediatrician")));
  south_ = ok(upsert_practice(*state_, practice_named("South Clinic", "Family")));
  ann_ = ok(upsert_contact(*state_, person(north_, "Ann", "Lee", "ann@example.com")));
  bo_ = ok(upsert_contact(*state_, person(north_, "Bo", "Kim", "bo@example.com")));
  cy_ = ok(upsert_contact(*state_, person(south_, "Cy", "Ray", "")));
  ok(record_email_sent(*state_, ann_, "Pediatrician", "MD", "Hello"));
  // A changed and a deleted note, whose details the store keeps as well.
  ok(edit_contact_note(*state_, ok(add_contact_note(*state_, ann_, "Prefers evenings")),
                       "Prefers mornings"));
  ok(delete_contact_note(*state_, ok(add_contact_note(*state_, cy_, "Call back"))));
  side_.exec(
      "UPDATE practices SET created_at = '2020-01-02 03:04:05', updated_at = '2021-01-02 "
      "03:04:05'; UPDATE contacts SET created_at = '2020-05-06 07:08:09', updated_at = "
      "'2021-05-06 07:08:09'; UPDATE contact_history SET at = '2022-01-01T10:00:0' || id || 'Z'");
  last_practice_ = side_.execAndGet("SELECT MAX(id) FROM practices").getInt64();
  last_contact_ = side_.execAndGet("SELECT MAX(id) FROM contacts").getInt64();
  last_entry_ = side_.execAndGet("SELECT MAX(id) FROM contact_history").getInt64();
}

std::string ChangeTest::rows(const std::string& query) {
  std::string text;
  SQLite::Statement statement(side_, query);
  while (statement.executeStep()) {
    for (int column = 0; column < statement.getColumnCount(); ++column) {
      const SQLite::Column value = statement.getColumn(column);
      text += value.isNull() ? "NULL" : "'" + value.getString() + "'";
      text += value.getType() == SQLITE_INTEGER ? "i|" : "|";
    }
    text += '\n';
  }
  return text;
}

std::string ChangeTest::live_rows() {
  return rows("SELECT * FROM practices WHERE id <= " + std::to_string(last_practice_) +
              " ORDER BY id") +
         rows("SELECT * FROM contacts WHERE id <= " + std::to_string(last_contact_) +
              " ORDER BY id") +
         rows("SELECT * FROM contact_history WHERE id <= " + std::to_string(last_entry_) +
              " ORDER BY id");
}

std::string ChangeTest::kept_rows() {
  std::string text;
  for (const char* table :
       {"changes", "deleted_practices", "deleted_contacts", "deleted_history"}) {
    text += std::string(table) + ":\n" + rows(std::string("SELECT * FROM ") + table);
  }
  return text;
}

void ChangeTest::set_clock(std::chrono::system_clock::time_point when) {
  state_->set_clock([when] { return when; });
}

}  // namespace quorvel::testing
