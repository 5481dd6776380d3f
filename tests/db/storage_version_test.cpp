// Files of every earlier layout, written with that layout's own statements, reach the current
// one with all their data; a file of a newer version is refused as it was found.
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "db/init.hpp"
#include "db/schema_steps.hpp"
#include "tests/support/case_label.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::error_text;
using testing::open_connection;
using testing::ScratchFolder;
using testing::snapshot;

constexpr const char* kHistoryTable =
    "CREATE TABLE contact_history (id INTEGER PRIMARY KEY AUTOINCREMENT, contact_id "
    "INTEGER NOT NULL REFERENCES contacts(id) ON DELETE CASCADE, at TEXT NOT NULL "
    "DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')), kind TEXT NOT NULL CHECK (kind IN "
    "('emailed','marked_sent','marked_unsent','note')), template_category TEXT NOT NULL "
    "DEFAULT '', template_title TEXT NOT NULL DEFAULT '', subject TEXT NOT NULL DEFAULT "
    "'', note TEXT NOT NULL DEFAULT '');"
    "CREATE INDEX idx_history_contact ON contact_history(contact_id, at);"
    "CREATE INDEX idx_history_sent ON contact_history(contact_id, at) WHERE kind IN "
    "('emailed','marked_sent');"
    "INSERT INTO contact_history (contact_id, kind, note) VALUES (1, 'note', 'Hi');";

constexpr const char* kSplitTables =
    "CREATE TABLE practices (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL DEFAULT "
    "'', type_ TEXT NOT NULL DEFAULT '', veeva_id TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL "
    "DEFAULT '', street TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT '', state TEXT NOT "
    "NULL DEFAULT '', zip TEXT NOT NULL DEFAULT '', category TEXT NOT NULL DEFAULT '', notes "
    "TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL DEFAULT (datetime('now')), updated_at "
    "TEXT NOT NULL DEFAULT (datetime('now')));"
    "CREATE TABLE contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, practice_id INTEGER NOT NULL "
    "REFERENCES practices(id) ON DELETE CASCADE, salutation TEXT NOT NULL DEFAULT '', "
    "first_name TEXT NOT NULL DEFAULT '', last_name TEXT NOT NULL DEFAULT '', title TEXT NOT "
    "NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', emailed "
    "INTEGER NOT NULL DEFAULT 0, notes TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL "
    "DEFAULT (datetime('now')), updated_at TEXT NOT NULL DEFAULT (datetime('now')));"
    "CREATE INDEX idx_contacts_practice ON contacts(practice_id);"
    "CREATE TABLE templates (id INTEGER PRIMARY KEY AUTOINCREMENT, category TEXT NOT NULL "
    "DEFAULT '', title TEXT NOT NULL DEFAULT '', subject TEXT NOT NULL DEFAULT '', body TEXT NOT "
    "NULL DEFAULT '', created_at TEXT NOT NULL DEFAULT (datetime('now')), updated_at TEXT NOT "
    "NULL DEFAULT (datetime('now')));"
    "INSERT INTO practices (name, category) VALUES ('North Clinic', 'Pediatrician');"
    "INSERT INTO contacts (practice_id, first_name, email, emailed) "
    "VALUES (1, 'Ann', 'ann@example.com', 1);"
    "INSERT INTO templates (category, title, subject, body) VALUES ('Derm', 'MD', 'S', 'B');";

// Version 3's tables of changes and deleted records, as that version made them.
constexpr const char* kChangeTables =
    "CREATE TABLE IF NOT EXISTS changes ( id INTEGER PRIMARY KEY AUTOINCREMENT, at TEXT NOT "
    "NULL, kind TEXT NOT NULL CHECK (kind IN ('deleted','marked','category')), first_entry "
    "INTEGER, last_entry INTEGER);"
    "CREATE TABLE IF NOT EXISTS changed_marks ( change_id INTEGER NOT NULL REFERENCES "
    "changes(id) ON DELETE CASCADE, contact_id INTEGER NOT NULL, emailed INTEGER NOT NULL, "
    "updated_at TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS idx_changed_marks ON changed_marks(change_id);"
    "CREATE TABLE IF NOT EXISTS changed_categories ( change_id INTEGER NOT NULL REFERENCES "
    "changes(id) ON DELETE CASCADE, practice_id INTEGER NOT NULL, category TEXT NOT NULL, "
    "updated_at TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS idx_changed_categories ON changed_categories(change_id);"
    "CREATE TABLE IF NOT EXISTS deleted_practices ( id INTEGER PRIMARY KEY, change_id INTEGER "
    "NOT NULL REFERENCES changes(id) ON DELETE CASCADE, name TEXT NOT NULL, type_ TEXT NOT "
    "NULL, veeva_id TEXT NOT NULL, phone TEXT NOT NULL, street TEXT NOT NULL, city TEXT NOT "
    "NULL, state TEXT NOT NULL, zip TEXT NOT NULL, category TEXT NOT NULL, notes TEXT NOT "
    "NULL, created_at TEXT NOT NULL, updated_at TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS idx_deleted_practices_change ON deleted_practices(change_id);"
    "CREATE TABLE IF NOT EXISTS deleted_contacts ( id INTEGER PRIMARY KEY, change_id INTEGER "
    "NOT NULL REFERENCES changes(id) ON DELETE CASCADE, with_practice INTEGER NOT NULL, "
    "practice_id INTEGER NOT NULL, salutation TEXT NOT NULL, first_name TEXT NOT NULL, "
    "last_name TEXT NOT NULL, title TEXT NOT NULL, email TEXT NOT NULL, phone TEXT NOT NULL, "
    "emailed INTEGER NOT NULL, notes TEXT NOT NULL, created_at TEXT NOT NULL, updated_at TEXT "
    "NOT NULL);"
    "CREATE INDEX IF NOT EXISTS idx_deleted_contacts_change ON deleted_contacts(change_id);"
    "CREATE INDEX IF NOT EXISTS idx_deleted_contacts_practice ON deleted_contacts(practice_id);"
    "CREATE TABLE IF NOT EXISTS deleted_history ( id INTEGER PRIMARY KEY, change_id INTEGER "
    "NOT NULL REFERENCES changes(id) ON DELETE CASCADE, contact_id INTEGER NOT NULL, at TEXT "
    "NOT NULL, kind TEXT NOT NULL, template_category TEXT NOT NULL, template_title TEXT NOT "
    "NULL, subject TEXT NOT NULL, note TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS idx_deleted_history_change ON deleted_history(change_id);"
    "CREATE INDEX IF NOT EXISTS idx_deleted_history_contact ON deleted_history(contact_id);";

// A deleted contact's note in the store, as version 3 kept it.
constexpr const char* kDeletedNote =
    "INSERT INTO changes (at, kind) VALUES ('2026-12-01T10:00:00Z', 'deleted');"
    "INSERT INTO deleted_history (id, change_id, contact_id, at, kind, template_category, "
    "template_title, subject, note) VALUES (9, 1, 7, '2026-11-30T09:00:00Z', 'note', '', '', '', "
    "'Gone');";

// The mail queue's tables as the fourth version made them, with a queue open.
constexpr const char* kMailQueueTables =
    "CREATE TABLE mail_queue (id INTEGER PRIMARY KEY CHECK (id = 1), position INTEGER NOT NULL "
    "DEFAULT 0 CHECK (position >= 0), template_id INTEGER, subject TEXT, body TEXT, started_at "
    "TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%SZ','now')));"
    "CREATE TABLE mail_queue_letters (place INTEGER PRIMARY KEY CHECK (place >= 0), contact_id "
    "INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '', state TEXT NOT NULL DEFAULT 'waiting' "
    "CHECK (state IN ('waiting','sent','skipped','deleted')));"
    "CREATE TABLE mail_queue_left_out (place INTEGER PRIMARY KEY CHECK (place >= 0), contact_id "
    "INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '', reason TEXT NOT NULL CHECK (reason IN "
    "('no_address','recent')));"
    "INSERT INTO mail_queue (id) VALUES (1);"
    "INSERT INTO mail_queue_letters (place, contact_id, name) VALUES (0, 1, 'Ann');";

// Version 5's tables of dismissed duplicates and of what a merge moved and kept.
constexpr const char* kDuplicateTables =
    "CREATE TABLE duplicate_dismissals (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT "
    "NULL CHECK (kind IN ('practices','contacts')), dismissed_at TEXT NOT NULL DEFAULT "
    "(strftime('%Y-%m-%dT%H:%M:%SZ','now')));"
    "CREATE TABLE duplicate_dismissal_records (dismissal_id INTEGER NOT NULL REFERENCES "
    "duplicate_dismissals(id) ON DELETE CASCADE, record_id INTEGER NOT NULL, PRIMARY KEY "
    "(dismissal_id, record_id));"
    "CREATE TABLE merge_moves (change_id INTEGER NOT NULL REFERENCES changes(id) ON DELETE "
    "CASCADE, child_table TEXT NOT NULL CHECK (child_table IN ('contacts','contact_history')), "
    "row_id INTEGER NOT NULL, from_parent INTEGER NOT NULL, to_parent INTEGER NOT NULL);"
    "CREATE INDEX idx_merge_moves_from ON merge_moves(child_table, from_parent);"
    "CREATE INDEX idx_merge_moves_change ON merge_moves(change_id);"
    "CREATE TABLE merge_kept (change_id INTEGER PRIMARY KEY REFERENCES changes(id) ON DELETE "
    "CASCADE, table_name TEXT NOT NULL CHECK (table_name IN ('practices','contacts')), row TEXT "
    "NOT NULL);"
    "INSERT INTO duplicate_dismissals (kind) VALUES ('contacts');"
    "INSERT INTO duplicate_dismissal_records (dismissal_id, record_id) VALUES (1, 1), (1, 2);";

// How version 6 left the tables of changes: what a change replaced in its `before`, the two
// tables that held it a row per record gone.
constexpr const char* kFoldedValues =
    "ALTER TABLE changes ADD COLUMN before TEXT NOT NULL DEFAULT '[]';"
    "DROP TABLE changed_marks;"
    "DROP TABLE changed_categories;";

struct EarlierLayout {
  const char* label;
  std::string statements;
  // Rows each table holds once the file is current.
  std::map<std::string, int> rows;
};

std::vector<EarlierLayout> earlier_layouts() {
  return {
      // People carrying their practice's fields in one table.
      {"SingleTable",
       "CREATE TABLE contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, title TEXT, "
       "email TEXT, phone TEXT, emailed INTEGER DEFAULT 0, notes TEXT, practice_name TEXT, "
       "practice_type TEXT, practice_phone TEXT, practice_street TEXT, practice_city TEXT, "
       "practice_state TEXT, practice_zip TEXT, category TEXT, practice_notes TEXT);"
       "INSERT INTO contacts (name, email, practice_name) VALUES ('Ann', 'a@x.test', 'North'),"
       " ('Bo', 'b@x.test', 'North'), ('Cy', '', 'South');",
       {{"practices", 2}, {"contacts", 3}, {"templates", 6}, {"contact_history", 0}}},
      {"SplitBeforeTheHistory",
       kSplitTables,
       {{"practices", 1}, {"contacts", 1}, {"templates", 1}, {"contact_history", 0}}},
      {"HistoryBeforeTheVersionWasKept",
       std::string(kSplitTables) + kHistoryTable,
       {{"practices", 1}, {"contacts", 1}, {"templates", 1}, {"contact_history", 1}}},
      // Version 2: the history, before deletes were kept and changes could be taken back.
      {"HistoryWithItsVersion",
       std::string(kSplitTables) + kHistoryTable + "PRAGMA user_version=2;",
       {{"practices", 1},
        {"contacts", 1},
        {"contact_history", 1},
        {"changes", 0},
        {"deleted_contacts", 0},
        {"mail_queue", 0},
        {"duplicate_dismissals", 0},
        {"sender_profile", 0}}},
      // Version 3: changes that can be taken back and the store of deleted records, before
      // the mail queue and before duplicates were dismissed and merged.
      {"ChangesAndTheStoreOfDeletedRecords",
       std::string(kSplitTables) + kHistoryTable + kChangeTables + "PRAGMA user_version=3;",
       {{"practices", 1},
        {"contacts", 1},
        {"contact_history", 1},
        {"changes", 0},
        {"deleted_contacts", 0},
        {"mail_queue", 0},
        {"mail_queue_letters", 0},
        {"mail_queue_left_out", 0},
        {"duplicate_dismissals", 0},
        {"merge_moves", 0},
        {"sender_profile", 0}}},
      // Version 4: the mail queue, before duplicates were dismissed and merged.
      {"MailQueueBeforeTheDuplicates",
       std::string(kSplitTables) + kHistoryTable + kChangeTables + kDeletedNote + kMailQueueTables +
           "PRAGMA user_version=4;",
       {{"deleted_history", 1}, {"mail_queue", 1}, {"duplicate_dismissals", 0}}},
      // Version 5: dismissed duplicates and merges, before the replaced values were folded.
      {"DuplicatesBeforeTheFoldedValues",
       std::string(kSplitTables) + kHistoryTable + kChangeTables + kDeletedNote + kMailQueueTables +
           kDuplicateTables + "PRAGMA user_version=5;",
       {{"deleted_history", 1},
        {"mail_queue", 1},
        {"duplicate_dismissal_records", 2},
        {"sender_profile", 0}}},
      // Version 6: what marks and category changes replaced in one value of each change, before
      // the user's details.
      {"FoldedValuesBeforeTheSenderProfile",
       std::string(kSplitTables) + kHistoryTable + kChangeTables + kDeletedNote + kMailQueueTables +
           kDuplicateTables + kFoldedValues + "PRAGMA user_version=6;",
       {{"changes", 1}, {"deleted_history", 1}, {"mail_queue", 1}, {"sender_profile", 0}}},
      // Version 7: the user's details, before notes could be changed and deleted.
      {"SenderProfileBeforeTheNoteChanges",
       std::string(kSplitTables) + kHistoryTable + kChangeTables + kDeletedNote + kMailQueueTables +
           kDuplicateTables + kFoldedValues +
           "CREATE TABLE sender_profile (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT "
           "NULL DEFAULT '', company TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', "
           "signature TEXT NOT NULL DEFAULT '', updated_at TEXT NOT NULL DEFAULT "
           "(datetime('now')));"
           "INSERT INTO sender_profile (id, name) VALUES (1, 'Ann');"
           "PRAGMA user_version=7;",
       {{"practices", 1},
        {"contacts", 1},
        {"templates", 1},
        {"contact_history", 1},
        {"deleted_history", 1},
        {"mail_queue", 1},
        {"duplicate_dismissal_records", 2},
        {"sender_profile", 1},
        {"activities", 0}}},
      // Version 8: notes that can be changed and deleted, before the field log; with a merge
      // whose moved contact the field log's step, which makes the merge log again, keeps.
      {"NoteChangesBeforeTheFieldLog",
       std::string(kSplitTables) + kHistoryTable + kChangeTables + kDeletedNote + kMailQueueTables +
           kDuplicateTables + kFoldedValues +
           "CREATE TABLE sender_profile (id INTEGER PRIMARY KEY CHECK (id = 1), name TEXT NOT "
           "NULL DEFAULT '', company TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', "
           "signature TEXT NOT NULL DEFAULT '', updated_at TEXT NOT NULL DEFAULT "
           "(datetime('now')));"
           "ALTER TABLE contact_history ADD COLUMN edited_at TEXT NOT NULL DEFAULT '';"
           "ALTER TABLE contact_history ADD COLUMN deleted_at TEXT NOT NULL DEFAULT '';"
           "ALTER TABLE contact_history ADD COLUMN by_import INTEGER NOT NULL DEFAULT 0;"
           "ALTER TABLE deleted_history ADD COLUMN edited_at TEXT NOT NULL DEFAULT '';"
           "ALTER TABLE deleted_history ADD COLUMN deleted_at TEXT NOT NULL DEFAULT '';"
           "ALTER TABLE deleted_history ADD COLUMN by_import INTEGER NOT NULL DEFAULT 0;"
           "INSERT INTO merge_moves VALUES (1, 'contacts', 1, 2, 1);"
           "PRAGMA user_version=8;",
       {{"practices", 1},
        {"contacts", 1},
        {"contact_history", 1},
        {"deleted_history", 1},
        {"mail_queue", 1},
        {"merge_moves", 1},
        {"activities", 0},
        {"next_steps", 0},
        {"practice_plans", 0}}},
  };
}

// Each table's and index's name with its columns, which is what the commands rely on.
std::string layout(SQLite::Database& connection) {
  std::string text;
  SQLite::Statement items(connection,
                          "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' "
                          "ORDER BY type, name");
  while (items.executeStep()) {
    const std::string name = items.getColumn(1).getString();
    text += items.getColumn(0).getString() + " " + name + ":";
    SQLite::Statement columns(connection,
                              items.getColumn(0).getString() == "index"
                                  ? "SELECT name FROM pragma_index_info(?)"
                                  : "SELECT name || ' ' || type FROM pragma_table_info(?)");
    columns.bind(1, name);
    while (columns.executeStep()) text += " " + columns.getColumn(0).getString();
    text += "\n";
  }
  return text;
}

std::string current_layout() {
  ScratchFolder folder;
  auto connection = open_connection(folder.file("quorvel.db"));
  EXPECT_EQ(error_text(init(connection)), "");
  return layout(connection);
}

class EarlierFile : public ::testing::TestWithParam<EarlierLayout> {};

TEST_P(EarlierFile, ReachesTheCurrentLayoutWithAllItsDataAndASecondStartChangesNothing) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  open_connection(file).exec(GetParam().statements);

  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  EXPECT_EQ(db::stored_version(connection), db::kStorageVersion);
  EXPECT_EQ(layout(connection), current_layout());
  for (const auto& [table, count] : GetParam().rows) {
    EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM " + table).getInt(), count) << table;
  }
  const std::string first = snapshot(connection);

  auto again = open_connection(file);
  ASSERT_EQ(error_text(init(again)), "");
  EXPECT_EQ(snapshot(again), first);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EarlierFile, ::testing::ValuesIn(earlier_layouts()),
                         testing::CaseLabel{});

constexpr std::array<const char*, 6> kFieldLogTables{"activities",     "activity_contacts",
                                                     "next_steps",     "practice_plans",
                                                     "category_plans", "follow_up_snoozes"};

// The import's remembered column mappings come in the step after the field log's.
constexpr const char* kColumnMappings = "column_mappings";

bool made_after_version_8(const std::string& table) {
  return table == kColumnMappings ||
         std::find(kFieldLogTables.begin(), kFieldLogTables.end(), table) != kFieldLogTables.end();
}

// The definitions and rows of every table and index but those of the steps after version 8.
std::string all_but_the_field_log(SQLite::Database& connection) {
  std::string text;
  SQLite::Statement items(connection,
                          "SELECT type, name, tbl_name, COALESCE(sql, '') FROM sqlite_master "
                          "ORDER BY name");
  while (items.executeStep()) {
    const std::string table = items.getColumn(2).getString();
    if (made_after_version_8(table)) continue;
    text += items.getColumn(3).getString() + "\n";
    if (items.getColumn(0).getString() != "table" || table.starts_with("sqlite_")) continue;
    SQLite::Statement rows(connection, "SELECT * FROM \"" + table + "\" ORDER BY rowid");
    while (rows.executeStep()) {
      for (int column = 0; column < rows.getColumnCount(); ++column) {
        text += rows.getColumn(column).getString() + "|";
      }
      text += "\n";
    }
  }
  return text;
}

// A file of the version before the field log, with a practice, a contact, a history entry and
// a deleted contact in the store, gains the field log's tables and keeps everything else.
TEST(StorageVersion, AFileOfTheVersionBeforeGainsTheFieldLogAndNothingElseChanges) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  std::string before;
  {
    auto written = open_connection(file);
    ASSERT_EQ(error_text(init(written)), "");
    for (const char* table : kFieldLogTables) {
      written.exec(std::string("DROP TABLE ") + table);
    }
    // Version 8 came before the field log (9) and the remembered column mappings (10).
    written.exec(std::string("DROP TABLE ") + kColumnMappings);
    written.exec("PRAGMA user_version=8");
    written.exec(
        "INSERT INTO practices (name, category) VALUES ('North', 'Pediatrician');"
        "INSERT INTO contacts (practice_id, first_name, email) VALUES (1, 'Ann', 'a@x.test');"
        "INSERT INTO contacts (practice_id, first_name) VALUES (1, 'Bo');"
        "INSERT INTO contact_history (contact_id, kind, note) VALUES (1, 'note', 'Hi');");
    before = all_but_the_field_log(written);
  }

  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  EXPECT_EQ(db::stored_version(connection), db::kStorageVersion);
  EXPECT_EQ(all_but_the_field_log(connection), before);
  EXPECT_EQ(layout(connection), current_layout());
  for (const char* table : kFieldLogTables) {
    EXPECT_EQ(connection.execAndGet(std::string("SELECT COUNT(*) FROM ") + table).getInt(), 0)
        << table;
  }
}

TEST(StorageVersion, AFileFromANewerVersionIsRefusedNamingItAndLeftAsItWas) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  {
    auto connection = open_connection(file);
    ASSERT_EQ(error_text(init(connection)), "");
    connection.exec("PRAGMA user_version=" + std::to_string(db::kStorageVersion + 1));
  }
  const auto bytes = [&file] {
    std::ifstream stored(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stored), {});
  };
  const std::string before = bytes();

  auto connection = open_connection(file);
  const std::string refusal = error_text(init(connection));
  EXPECT_NE(refusal.find(file), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("newer version"), std::string::npos) << refusal;
  EXPECT_NE(refusal.find("storage version " + std::to_string(db::kStorageVersion + 1)),
            std::string::npos)
      << refusal;
  EXPECT_EQ(bytes(), before);
}

}  // namespace
}  // namespace quorvel

namespace quorvel {
namespace {

// What version 3 kept a row per record for, a mark's and a category change's earlier values,
// reaches the one value of each change that takes it back.
TEST(StorageVersion, TheEarlierValuesOfVersion3ChangesAreCarriedIntoTheirChange) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  open_connection(file).exec(
      std::string(kSplitTables) + kHistoryTable + kChangeTables +
      "INSERT INTO changes (at, kind) VALUES ('2027-01-01T00:00:00Z', 'marked'), "
      "('2027-01-01T00:00:01Z', 'category');"
      "INSERT INTO changed_marks VALUES (1, 1, 0, '2026-12-01 10:00:00');"
      "INSERT INTO changed_categories VALUES (2, 1, 'Derm', '2026-12-02 10:00:00');"
      "PRAGMA user_version=3;");
  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  EXPECT_EQ(connection.execAndGet("SELECT group_concat(before, ' ') FROM changes").getString(),
            R"([[1,0,"2026-12-01 10:00:00"]] [[1,"Derm","2026-12-02 10:00:00"]])");
  EXPECT_FALSE(connection.tableExists("changed_marks"));
  EXPECT_FALSE(connection.tableExists("changed_categories"));
}

}  // namespace
}  // namespace quorvel
