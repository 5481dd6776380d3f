#include "db/mail_queue_tables.hpp"

#include <span>
#include <string>

namespace quorvel::db {
namespace {

// " CHECK (column IN ('a','b'))"
std::string one_of(const char* column, std::span<const char* const> values) {
  std::string check = std::string(" CHECK (") + column + " IN (";
  for (const char* value : values) {
    check += (check.back() == '(' ? "'" : ",'") + std::string(value) + "'";
  }
  return check + "))";
}

}  // namespace

void create_mail_queue_tables(SQLite::Database& connection) {
  // One row at most: one queue at a time. `position` is the place of the letter shown, the
  // number of letters once the run is through. The template is the one chosen for the whole
  // run (none: each contact's best match) and the text the one the user kept for the rest
  // (none: the template's); the template is no reference, so that deleting it leaves the
  // queue, whose letters then fall back to the best match.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS mail_queue ("
      " id INTEGER PRIMARY KEY CHECK (id = 1),"
      " position INTEGER NOT NULL DEFAULT 0 CHECK (position >= 0),"
      " template_id INTEGER,"
      " subject TEXT,"
      " body TEXT,"
      " started_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));");
  // The contact is no reference either: a contact deleted while queued keeps its letter,
  // under the name it had, to be skipped with a word instead of vanishing from the count.
  connection.exec(std::string("CREATE TABLE IF NOT EXISTS mail_queue_letters ("
                              " place INTEGER PRIMARY KEY CHECK (place >= 0),"
                              " contact_id INTEGER NOT NULL,"
                              " name TEXT NOT NULL DEFAULT '',"
                              " state TEXT NOT NULL DEFAULT '") +
                  kLetterWaiting + "'" + one_of("state", kLetterStates) + ");");
  connection.exec(std::string("CREATE TABLE IF NOT EXISTS mail_queue_left_out ("
                              " place INTEGER PRIMARY KEY CHECK (place >= 0),"
                              " contact_id INTEGER NOT NULL,"
                              " name TEXT NOT NULL DEFAULT '',"
                              " reason TEXT NOT NULL") +
                  one_of("reason", kLeftOutReasons) + ");");
}

}  // namespace quorvel::db
