#include "db/field_log_schema.hpp"

namespace quorvel::db {

void create_field_log_tables(SQLite::Database& connection) {
  // A note is the practice's own, beside its contacts' notes; it has no outcome.
  // `at` is the local date and time the rep gave ("2027-01-04T09:30"), not UTC: a visit is
  // planned and remembered by the day on the rep's own calendar, whatever the clock's zone.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS activities ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " practice_id INTEGER NOT NULL REFERENCES practices(id) ON DELETE CASCADE,"
      " kind TEXT NOT NULL CHECK (kind IN ('visit','call','note')),"
      " at TEXT NOT NULL,"
      " outcome TEXT NOT NULL CHECK ((kind = 'visit' AND outcome IN ('Seen','Left material',"
      "'Not available')) OR (kind = 'call' AND outcome IN ('Reached','Left message','No answer',"
      "'Wrong number')) OR (kind = 'note' AND outcome = '')),"
      " note TEXT NOT NULL DEFAULT '',"
      " created_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));");
  // By practice and time: the timeline, the last visit of each practice, and the cascade.
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_activities_practice ON activities(practice_id, kind, at);");
  // A contact leaves the activities it was in when it is deleted; the activity stays.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS activity_contacts ("
      " activity_id INTEGER NOT NULL REFERENCES activities(id) ON DELETE CASCADE,"
      " contact_id INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE,"
      " PRIMARY KEY (activity_id, contact_id));");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_activity_contacts_contact ON "
      "activity_contacts(contact_id);");
  // Every next step is kept, so that what was promised stays readable after it is done or
  // replaced; at most one per practice is open.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS next_steps ("
      " id INTEGER PRIMARY KEY AUTOINCREMENT,"
      " practice_id INTEGER NOT NULL REFERENCES practices(id) ON DELETE CASCADE,"
      " activity_id INTEGER REFERENCES activities(id) ON DELETE SET NULL,"
      " due TEXT NOT NULL,"
      " text TEXT NOT NULL,"
      " state TEXT NOT NULL DEFAULT 'open' CHECK (state IN ('open','done','replaced')),"
      " set_at TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')),"
      " closed_at TEXT);");
  connection.exec(
      "CREATE UNIQUE INDEX IF NOT EXISTS idx_next_steps_open ON next_steps(practice_id) "
      "WHERE state = 'open';");
  connection.exec("CREATE INDEX IF NOT EXISTS idx_next_steps_activity ON next_steps(activity_id);");
  // `interval_weeks`: NULL follows the category's default, 0 is "no interval".
  connection.exec(
      "CREATE TABLE IF NOT EXISTS practice_plans ("
      " practice_id INTEGER PRIMARY KEY REFERENCES practices(id) ON DELETE CASCADE,"
      " interval_weeks INTEGER CHECK (interval_weeks BETWEEN 0 AND 104),"
      " snoozed_until TEXT);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS category_plans ("
      " category TEXT PRIMARY KEY,"
      " interval_weeks INTEGER NOT NULL CHECK (interval_weeks BETWEEN 1 AND 104));");
  // A contact's follow-up e-mail put off to a later day on the Today page.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS follow_up_snoozes ("
      " contact_id INTEGER PRIMARY KEY REFERENCES contacts(id) ON DELETE CASCADE,"
      " snoozed_until TEXT NOT NULL);");

  // The field log of deleted practices and contacts, in the store beside them, kept and
  // emptied with the change that deleted them. A contact deleted on its own leaves its
  // activities and takes only its place in them.
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_activities ("
      " id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " practice_id INTEGER NOT NULL, kind TEXT NOT NULL, at TEXT NOT NULL,"
      " outcome TEXT NOT NULL, note TEXT NOT NULL, created_at TEXT NOT NULL);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_activities_practice ON "
      "deleted_activities(practice_id);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_activity_contacts ("
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " activity_id INTEGER NOT NULL, contact_id INTEGER NOT NULL);");
  connection.exec(
      "CREATE INDEX IF NOT EXISTS idx_deleted_activity_contacts_contact ON "
      "deleted_activity_contacts(contact_id);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_next_steps ("
      " id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " practice_id INTEGER NOT NULL, activity_id INTEGER, due TEXT NOT NULL, text TEXT NOT NULL,"
      " state TEXT NOT NULL, set_at TEXT NOT NULL, closed_at TEXT);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_practice_plans ("
      " practice_id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " interval_weeks INTEGER, snoozed_until TEXT);");
  connection.exec(
      "CREATE TABLE IF NOT EXISTS deleted_follow_up_snoozes ("
      " contact_id INTEGER PRIMARY KEY,"
      " change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE CASCADE,"
      " snoozed_until TEXT NOT NULL);");
}

}  // namespace quorvel::db
