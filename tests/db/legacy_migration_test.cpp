/*
 * Builds files in older contacts layouts, runs init on them and checks that the flat person rows
 * become contacts linked to practices. Each successful case pairs the SQL that creates a file with
 * the practices and contacts expected afterwards, written as joined text; the test builds the same
 * text in SQL and compares the lists. A second suite covers a conversion that stops with an error:
 * the file must stay as it was, a repeated start must fail in the same way, and after a repair the
 * conversion must succeed. Connections are closed between preparing a file and starting it, so
 * init meets it as stored data.
 */
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/init.hpp"
#include "tests/support/case_label.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::error_text;
using testing::open_connection;
using testing::ScratchFolder;
using testing::snapshot;

// No column is NOT NULL, so an older row may hold NULL in any of them. The INTEGER type of emailed
// turns a stored '1' into the number 1, which one case relies on. The list ends before
// practice_zip because the layouts below differ in how they declare that column.
constexpr const char* kLegacyPersonColumns =
    "name TEXT, title TEXT, email TEXT, phone TEXT, emailed INTEGER DEFAULT 0, notes TEXT, "
    "practice_name TEXT, practice_type TEXT, practice_phone TEXT, practice_street TEXT, "
    "practice_city TEXT, practice_state TEXT";

// The plain older layout, in which a person has no link to a practice and only repeats the
// practice's fields.
const std::string kWithoutPracticeId =
    std::string("CREATE TABLE contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, ") +
    kLegacyPersonColumns + ", practice_zip TEXT, category TEXT, practice_notes TEXT);";
// Here the table already has a practice_id column and an index whose name the converted file must
// also have. The conversion therefore cannot take the presence of either one as a sign that the
// file is current.
const std::string kWithPracticeId =
    std::string("CREATE TABLE contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, ") +
    "practice_id INTEGER, " + kLegacyPersonColumns +
    ", practice_zip TEXT, category TEXT, practice_notes TEXT);"
    "CREATE INDEX idx_contacts_practice ON contacts(practice_id);";
// A hand-made file whose zip column has no type, so numbers stay numbers.
const std::string kUntypedZip =
    std::string("CREATE TABLE contacts (id INTEGER PRIMARY KEY AUTOINCREMENT, ") +
    kLegacyPersonColumns + ", practice_zip, category TEXT, practice_notes TEXT);";

// Apart from NOT NULL and the defaults, the table has no constraint on its fields: nothing stops
// the same practice from being stored twice. Cases use it for files that already hold practices
// before the conversion starts.
constexpr const char* kPracticesTable =
    "CREATE TABLE practices (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL "
    "DEFAULT '', type_ TEXT NOT NULL DEFAULT '', veeva_id TEXT NOT NULL DEFAULT '', phone "
    "TEXT NOT NULL DEFAULT '', street TEXT NOT NULL DEFAULT '', city TEXT NOT NULL DEFAULT "
    "'', state TEXT NOT NULL DEFAULT '', zip TEXT NOT NULL DEFAULT '', category TEXT NOT "
    "NULL DEFAULT '', notes TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL DEFAULT "
    "(datetime('now')), updated_at TEXT NOT NULL DEFAULT (datetime('now')));";

// What each start of the older program stored before its conversion stopped: the practices,
// again at every start, and once the empty table meant for the people.
constexpr const char* kOlderProgramsPractices =
    "INSERT OR IGNORE INTO practices (name, type_, phone, street, city, state, zip, category, "
    "notes) SELECT DISTINCT practice_name, practice_type, practice_phone, practice_street, "
    "practice_city, practice_state, practice_zip, category, practice_notes FROM contacts WHERE "
    "practice_name != '';";
// Has no IF NOT EXISTS, as it runs once per file. It leaves an empty contacts_new behind, so a
// conversion that creates a table of that name has to cope with one already being there.
constexpr const char* kOlderProgramsContactsNew =
    "CREATE TABLE contacts_new (id INTEGER PRIMARY KEY AUTOINCREMENT, practice_id INTEGER NOT "
    "NULL REFERENCES practices(id) ON DELETE CASCADE, salutation TEXT NOT NULL DEFAULT '', "
    "first_name TEXT NOT NULL DEFAULT '', last_name TEXT NOT NULL DEFAULT '', title TEXT NOT "
    "NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '', emailed "
    "INTEGER NOT NULL DEFAULT 0, notes TEXT NOT NULL DEFAULT '', created_at TEXT NOT NULL "
    "DEFAULT (datetime('now')), updated_at TEXT NOT NULL DEFAULT (datetime('now')));";

// Each row needs six person values followed by nine practice values, in this order. Leaving out id
// lets SQLite number the rows from 1 in the order written, and practice_id, where the layout has
// it, stays NULL.
constexpr const char* kInsertLegacy =
    "INSERT INTO contacts (name, title, email, phone, emailed, notes, practice_name, "
    "practice_type, practice_phone, practice_street, practice_city, practice_state, practice_zip, "
    "category, practice_notes) VALUES ";

// Lists are compared element by element, so the order given for each field below is part of the
// expectation.
struct MigrationCase {
  const char* label;
  std::string legacy_file;             // statements that build the older-layout file
  std::vector<std::string> practices;  // practice_text() of each, sorted
  std::vector<std::string> contacts;   // contact_text() of each, in legacy row order
};

// A stored practice's ten fields, veeva_id last (always empty after a conversion).
std::string practice_text(const std::string& name, const std::string& type,
                          const std::string& phone, const std::string& street,
                          const std::string& city, const std::string& state, const std::string& zip,
                          const std::string& category, const std::string& notes) {
  // The closing slash stands before the empty veeva_id. A practice with only the name Solo gives
  // "Solo" followed by nine slashes, the same text that kPracticeText produces in SQL.
  return name + "/" + type + "/" + phone + "/" + street + "/" + city + "/" + state + "/" + zip +
         "/" + category + "/" + notes + "/";
}

// A converted person: the whole legacy name becomes first_name, salutation and
// last_name stay empty.
std::string contact_text(const std::string& practice, const std::string& name,
                         const std::string& title, const std::string& email,
                         const std::string& phone, int emailed, const std::string& notes) {
  // The two bars before the name enclose the empty salutation and the two after it the empty
  // last_name. For Ann with title MD the part after the practice begins " ||Ann||MD|", which has
  // to match the separators in the test's query.
  return practice + " ||" + name + "||" + title + "|" + email + "|" + phone + "|" +
         std::to_string(emailed) + "|" + notes;
}

std::vector<MigrationCase> migration_cases() {
  // Holds the nine practice values and the closing parenthesis, so a case opens the row with its
  // six person values and appends this.
  const std::string north_row =
      "'North Clinic','Pediatrics','555-0100','1 Main St','Austin','TX','78701','Pediatrician',"
      "'back door')";
  const std::string north = practice_text("North Clinic", "Pediatrics", "555-0100", "1 Main St",
                                          "Austin", "TX", "78701", "Pediatrician", "back door");
  // NULL and empty practice fields both convert to this text, which is why Cy and Di share one
  // practice.
  const std::string nameless = practice_text("", "", "", "", "", "", "", "", "");
  // A city alone is enough to make a separate practice, so Ed is not joined to the nameless one.
  const std::string nameless_dallas = practice_text("", "", "", "", "Dallas", "", "", "", "");
  const std::string north_austin =
      practice_text("North Clinic", "", "", "", "Austin", "TX", "", "", "");
  const std::string north_dallas =
      practice_text("North Clinic", "", "", "", "Dallas", "TX", "", "", "");
  // One row stores this zip as the number 78701 and the other as text. Both must convert to the
  // same text before practices are compared, or South would appear twice.
  const std::string south = practice_text("South", "", "", "", "", "", "78701", "", "");
  const std::string solo = practice_text("Solo", "", "", "", "", "", "", "", "");
  // Was in the practices table before the conversion and has no person. It must stay, because it
  // differs from Ann's practice in its city.
  const std::string solo_rye = practice_text("Solo", "", "", "", "Rye", "", "", "", "");
  // Practices are listed in byte order, where "/" (0x2F) precedes letters, so a nameless practice
  // comes first. In the second case both people carry practice_id 7, which matches no stored
  // practice, so the link must come from the practice fields. In the last case the older practices
  // statement runs twice without a unique key to stop it, storing North Clinic twice; one copy may
  // remain. That statement skips empty practice names, so Cy's nameless practice has to come from
  // the conversion itself.
  return {
      {"TwoPersonsOfOnePractice",
       kWithoutPracticeId + kInsertLegacy +
           "('Dr. Ann Lee','MD','ann@example.com','555-1','1','likes calls'," + north_row +
           ",('Bob Stone','RN','','555-2',0,''," + north_row + ";",
       {north},
       {contact_text(north, "Dr. Ann Lee", "MD", "ann@example.com", "555-1", 1, "likes calls"),
        contact_text(north, "Bob Stone", "RN", "", "555-2", 0, "")}},
      {"TwoPersonsOfOnePracticeWithPracticeIdColumn",
       kWithPracticeId +
           "INSERT INTO contacts (practice_id, name, title, email, phone, emailed, notes, "
           "practice_name, practice_type, practice_phone, practice_street, practice_city, "
           "practice_state, practice_zip, category, practice_notes) VALUES "
           "(7,'Ann','MD','a@x','1',1,'n1'," +
           north_row + ",(7,'Bob','DO','b@x','2',0,'n2'," + north_row + ";",
       {north},
       {contact_text(north, "Ann", "MD", "a@x", "1", 1, "n1"),
        contact_text(north, "Bob", "DO", "b@x", "2", 0, "n2")}},
      {"EmptyAndNullPracticeNamesAreKept",
       kWithoutPracticeId + kInsertLegacy +
           "('Cy','','','',0,'','','','','','','','','','')"
           ",('Di',NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)"
           ",('Ed','','','',0,'','','','','','Dallas','','','','');",
       {nameless, nameless_dallas},
       {contact_text(nameless, "Cy", "", "", "", 0, ""),
        contact_text(nameless, "Di", "", "", "", 0, ""),
        contact_text(nameless_dallas, "Ed", "", "", "", 0, "")}},
      {"PersonNullsBecomeEmptyTextAndNotEmailed",
       kWithoutPracticeId + kInsertLegacy + "(NULL,NULL,NULL,NULL,NULL,NULL," + north_row + ";",
       {north},
       {contact_text(north, "", "", "", "", 0, "")}},
      {"DifferingPracticeFieldsGiveOnePracticeEachAndNoDoubles",
       kWithoutPracticeId + kInsertLegacy +
           "('Ann','MD','','',0,'','North Clinic','','','','Austin','TX','','','')"
           ",('Bob','MD','','',0,'','North Clinic','','','','Dallas','TX','','','')"
           ",('Cat','MD','','',0,'','North Clinic','','','','Austin','TX','','','');",
       {north_austin, north_dallas},
       {contact_text(north_austin, "Ann", "MD", "", "", 0, ""),
        contact_text(north_dallas, "Bob", "MD", "", "", 0, ""),
        contact_text(north_austin, "Cat", "MD", "", "", 0, "")}},
      {"ANumberAndTheSameTextAreOnePractice",
       kUntypedZip + kInsertLegacy +
           "('Ann','','','',0,'','South','','','','','',78701,'','')"
           ",('Bob','','','',0,'','South','','','','','','78701','','');",
       {south},
       {contact_text(south, "Ann", "", "", "", 0, ""),
        contact_text(south, "Bob", "", "", "", 0, "")}},
      {"AnExactCopyStoredBeforeGoesAnyOtherPracticeStays",
       kWithPracticeId + kPracticesTable +
           "INSERT INTO practices (name) VALUES ('Solo');"
           "INSERT INTO practices (name, city) VALUES ('Solo', 'Rye');"
           "INSERT INTO contacts (practice_id, name, emailed, practice_name) VALUES (1,'Ann',0,"
           "'Solo');",
       {solo, solo_rye},
       {contact_text(solo, "Ann", "", "", "", 0, "")}},
      {"LeftoverOfAnOlderProgramsConversionThatStoppedPartWay",
       kWithPracticeId + kPracticesTable + kInsertLegacy + "('Ann','MD','a@x','1',1,'n1'," +
           north_row + ",('Bob',NULL,'','2',0,''," + north_row +
           ",('Cy','RN','','',0,'','','','','','','','','','');" + kOlderProgramsPractices +
           kOlderProgramsContactsNew + kOlderProgramsPractices,
       {nameless, north},
       {contact_text(north, "Ann", "MD", "a@x", "1", 1, "n1"),
        contact_text(north, "Bob", "", "", "2", 0, ""),
        contact_text(nameless, "Cy", "RN", "", "", 0, "")}},
  };
}

// Answers the first column of each row in the query's order; callers therefore sort in SQL and
// join several columns into one.
std::vector<std::string> texts(SQLite::Database& connection, const std::string& query) {
  SQLite::Statement statement(connection, query);
  std::vector<std::string> rows;
  while (statement.executeStep()) rows.push_back(statement.getColumn(0).getString());
  return rows;
}

// Expects the practices table under the alias p. In SQLite, joining text with NULL gives NULL, so
// a single NULL field would blank the whole line and fail the comparison.
constexpr const char* kPracticeText =
    "p.name||'/'||p.type_||'/'||p.phone||'/'||p.street||'/'||p.city||'/'||p.state||'/'||p.zip"
    "||'/'||p.category||'/'||p.notes||'/'||p.veeva_id";

class LegacyMigration : public ::testing::TestWithParam<MigrationCase> {};

TEST_P(LegacyMigration, ConvertsEveryPersonOnceToTheCurrentLayout) {
  const MigrationCase& example = GetParam();
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  // The temporary connection closes at the end of this statement, so init works on a finished
  // file.
  open_connection(file).exec(example.legacy_file);

  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");

  EXPECT_EQ(
      texts(connection, std::string("SELECT ") + kPracticeText + " FROM practices p ORDER BY 1"),
      example.practices);
  // Sorting by c.id also checks that people keep their legacy row order.
  EXPECT_EQ(texts(connection, std::string("SELECT ") + kPracticeText +
                                  "||' |'||c.salutation||'|'||c.first_name||'|'||c.last_name||'|'"
                                  "||c.title||'|'||c.email||'|'||c.phone||'|'||c.emailed||'|'"
                                  "||c.notes FROM contacts c JOIN practices p "
                                  "ON p.id = c.practice_id ORDER BY c.id"),
            example.contacts);
  // The join above drops a contact whose practice is missing, so the plain count makes sure that
  // no extra contact is hidden that way.
  EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64(),
            static_cast<std::int64_t>(example.contacts.size()));
  EXPECT_EQ(texts(connection, "SELECT name FROM pragma_table_info('contacts') ORDER BY cid"),
            (std::vector<std::string>{"id", "practice_id", "salutation", "first_name", "last_name",
                                      "title", "email", "phone", "emailed", "notes", "created_at",
                                      "updated_at"}));
  // Asks for three names and expects two: contacts_new must be gone, whether the conversion made
  // it or an earlier attempt left it.
  EXPECT_EQ(texts(connection,
                  "SELECT name FROM sqlite_master WHERE name IN ('contacts_new', "
                  "'idx_contacts_practice', 'templates') ORDER BY name"),
            (std::vector<std::string>{"idx_contacts_practice", "templates"}));
  // None of the older files has a templates table, so init has to create it and add the six
  // defaults during the same start.
  EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM templates").getInt(), 6);
  // The check gives one row for each broken reference, so zero means that every contact points to
  // a stored practice.
  EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM pragma_foreign_key_check").getInt(), 0);

  // Later starts find the current layout and change nothing.
  const std::string migrated = snapshot(connection);
  auto reopened = open_connection(file);
  ASSERT_EQ(error_text(init(reopened)), "");
  EXPECT_EQ(snapshot(reopened), migrated);
}

// The leading :: selects GoogleTest's namespace, while plain testing:: finds the project's own
// helpers. The last argument names the tests, and GoogleTest accepts only letters, digits and
// underscores there, so labels are written without spaces.
INSTANTIATE_TEST_SUITE_P(Files, LegacyMigration, ::testing::ValuesIn(migration_cases()),
                         testing::CaseLabel{});

struct FailingMigration {
  const char* label;
  std::string legacy_file;
  const char* error;
  const char* repair;  // what the user's repair would be; the next start then succeeds
};

class FailedMigration : public ::testing::TestWithParam<FailingMigration> {};

// Compares snapshots around each failed start, so a half-built practices or contacts_new table
// left behind would show as a difference.
TEST_P(FailedMigration, LeavesTheFileAsItWasAndCanBeRetried) {
  const FailingMigration& example = GetParam();
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  std::string before;
  {
    // The inner block closes this connection before the first start, leaving only the snapshot to
    // compare with.
    auto legacy = open_connection(file);
    legacy.exec(example.legacy_file);
    before = snapshot(legacy);
  }
  // The second round shows that the first failure left nothing that changes the outcome: the error
  // must be the same, not a complaint about a table that already exists.
  for (int start = 0; start < 2; ++start) {
    auto connection = open_connection(file);
    EXPECT_EQ(error_text(init(connection)), example.error);
    EXPECT_EQ(snapshot(connection), before);
  }
  // The added column is NULL for the row already stored, so the retried conversion also has to
  // turn that into empty text.
  open_connection(file).exec(example.repair);
  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt(), 1);
  // Two failed starts came before this one; a practice kept from either of them would raise the
  // count above 1.
  EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM practices").getInt(), 1);
}

// The table lacks only the notes column, which the copy reads as c.notes. The error therefore
// comes up late, when there is already work to undo.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedMigration,
    ::testing::Values(
        // Practices are built and contacts_new is created before the copy fails.
        FailingMigration{
            "LegacyTableWithoutNotes",
            "CREATE TABLE contacts (id INTEGER PRIMARY KEY, name TEXT, title TEXT, email TEXT, "
            "phone TEXT, emailed INTEGER, practice_name TEXT, practice_type TEXT, "
            "practice_phone TEXT, practice_street TEXT, practice_city TEXT, practice_state TEXT, "
            "practice_zip TEXT, category TEXT, practice_notes TEXT);"
            "INSERT INTO contacts (name, practice_name) VALUES ('Ann', 'North');",
            "no such column: c.notes", "ALTER TABLE contacts ADD COLUMN notes TEXT;"}),
    testing::CaseLabel{});

}  // namespace
}  // namespace quorvel
