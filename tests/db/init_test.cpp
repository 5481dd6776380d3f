#include "db/init.hpp"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

using testing::error_text;
using testing::open_connection;
using testing::ScratchFolder;
using testing::snapshot;

// Leaves out created_at and updated_at, which differ from run to run, so the defaulted comparison
// can test whole lists for equality.
struct StoredTemplate {
  std::int64_t id;
  std::string category, title, subject, body;
  bool operator==(const StoredTemplate&) const = default;
};

std::vector<StoredTemplate> stored_templates(SQLite::Database& connection) {
  SQLite::Statement query(connection,
                          "SELECT id, category, title, subject, body FROM templates ORDER BY id");
  std::vector<StoredTemplate> templates;
  while (query.executeStep()) {
    templates.push_back({query.getColumn(0).getInt64(), query.getColumn(1).getString(),
                         query.getColumn(2).getString(), query.getColumn(3).getString(),
                         query.getColumn(4).getString()});
  }
  return templates;
}

// The order of the entries matters: stored_templates sorts by id, so this list has to follow the
// order in which init inserts the defaults.
std::vector<StoredTemplate> defaults_from(std::int64_t first_id) {
  std::vector<StoredTemplate> expected{
      {0, "Pediatrician", "MD", "Pediatric Nutrition Update - {{practice_name}}",
       "Hi Dr. {{last_name}},\n\nI hope you're well. I wanted to reach out with a quick update on "
       "our pediatric nutrition line for your patients at {{practice_name}}.\n\n[Your message "
       "here]\n\nBest,\n[Your Name]\n[Your Title] | [Your Company]\n[Your Phone]"},
      {0, "Pediatrician", "DO", "Pediatric Nutrition Update - {{practice_name}}",
       "Hi Dr. {{last_name}},\n\nI hope you're doing well. I wanted to reach out regarding our "
       "latest updates for {{practice_name}}.\n\n[Your message here]\n\nBest regards,\n[Your "
       "Name]\n[Your Company]"},
      {0, "Pediatrician", "NP", "Quick Update for {{practice_name}}",
       "Hi {{name}},\n\nJust a quick note to share some updates on our pediatric nutrition "
       "products for {{practice_name}}.\n\n[Your message here]\n\nBest,\n[Your Name]\n[Your "
       "Company]"},
      {0, "Pediatrician", "OM", "Sample Restock & Update - {{practice_name}}",
       "Hi {{name}},\n\nI wanted to touch base regarding sample availability and product updates "
       "for {{practice_name}}.\n\n[Your message here]\n\nLet me know a good time to stop "
       "by!\n\nBest,\n[Your Name]\n[Your Company]"},
      {0, "Pediatrician", "RN", "Sample Update for {{practice_name}}",
       "Hi {{name}},\n\nJust checking in to share a quick update on sample availability for "
       "{{practice_name}}.\n\n[Your message here]\n\nThanks,\n[Your Name]"},
      {0, "Pediatrician", "care coord.", "Product Update - {{practice_name}}",
       "Hi {{name}},\n\nI hope all is well. I wanted to share a quick update on our products for "
       "{{practice_name}}.\n\n[Your message here]\n\nBest,\n[Your Name]\n[Your Company]"},
  };
  // Numbers the entries in sequence; a first identifier of 7 gives 7 to 12.
  for (auto& entry : expected) entry.id = first_id++;
  return expected;
}

std::vector<std::string> column_names(SQLite::Database& connection, const std::string& table) {
  SQLite::Statement query(connection, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
  query.bind(1, table);
  std::vector<std::string> names;
  while (query.executeStep()) names.push_back(query.getColumn(0).getString());
  return names;
}

// Starts `file` once and changes it by `sql`, as the user or an older build left it; answers
// what it then holds.
std::string started_then_changed(const std::filesystem::path& file, const std::string& sql) {
  auto connection = open_connection(file);
  // An ASSERT macro returns without a value and so cannot be used in a function that answers a
  // string; a failure here is recorded and the function goes on.
  EXPECT_EQ(error_text(init(connection)), "");
  connection.exec(sql);
  // Taken while the connection is still open. It closes on return, so callers reopen the file as a
  // later start would.
  return snapshot(connection);
}

TEST(Init, NewFileGetsSchemaSettingsAndTheSixTemplates) {
  ScratchFolder folder;
  auto connection = open_connection(folder.file("quorvel.db"));
  ASSERT_EQ(error_text(init(connection)), "");

  EXPECT_EQ(connection.execAndGet("PRAGMA journal_mode").getString(), "wal");
  // SQLite holds this setting per connection, while WAL mode stays with the file, so it has to be
  // read on the connection that ran init.
  EXPECT_EQ(connection.execAndGet("PRAGMA foreign_keys").getInt(), 1);
  EXPECT_EQ(
      column_names(connection, "practices"),
      (std::vector<std::string>{"id", "name", "type_", "veeva_id", "phone", "street", "city",
                                "state", "zip", "category", "notes", "created_at", "updated_at"}));
  EXPECT_EQ(column_names(connection, "contacts"),
            (std::vector<std::string>{"id", "practice_id", "salutation", "first_name", "last_name",
                                      "title", "email", "phone", "emailed", "notes", "created_at",
                                      "updated_at"}));
  EXPECT_EQ(column_names(connection, "templates"),
            (std::vector<std::string>{"id", "category", "title", "subject", "body", "created_at",
                                      "updated_at"}));
  EXPECT_EQ(connection
                .execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                            "name='idx_contacts_practice' AND tbl_name='contacts'")
                .getInt(),
            1);
  EXPECT_EQ(stored_templates(connection), defaults_from(1));
}

TEST(Init, DefaultsComeBackAfterEveryTemplateWasDeletedWithFreshIdentifiers) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  started_then_changed(file, "DELETE FROM templates");
  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  // The table was emptied, but its identifiers go on after 6, so the defaults return as 7 to 12.
  EXPECT_EQ(stored_templates(connection), defaults_from(7));
}

TEST(Init, AnyStoredTemplateKeepsTheDefaultsOut) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  // Leaves only identifier 4, the OM template. One remaining row is enough to keep the other five
  // from being added back.
  started_then_changed(file, "DELETE FROM templates WHERE id <> 4");
  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  const auto templates = stored_templates(connection);
  ASSERT_EQ(templates.size(), 1U);
  EXPECT_EQ(templates[0].title, "OM");
}

TEST(Init, OpeningACurrentFileAgainChangesNoData) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  // The contact can refer to practice 1 because that is the first identifier a new file gives out.
  const std::string before = started_then_changed(
      file,
      "INSERT INTO practices (name, category) VALUES ('North Clinic', 'Pediatrician');"
      "INSERT INTO contacts (practice_id, first_name, email, emailed) "
      "VALUES (1, 'Ann', 'ann@example.com', 1);");
  // Two more starts show that changes do not build up either; each round closes its connection
  // before the next one opens the file.
  for (int start = 0; start < 2; ++start) {
    auto connection = open_connection(file);
    ASSERT_EQ(error_text(init(connection)), "");
    EXPECT_EQ(snapshot(connection), before);
  }
}

TEST(Init, NewFileGetsTheContactHistory) {
  ScratchFolder folder;
  auto connection = open_connection(folder.file("quorvel.db"));
  ASSERT_EQ(error_text(init(connection)), "");
  EXPECT_EQ(column_names(connection, "contact_history"),
            (std::vector<std::string>{"id", "contact_id", "at", "kind", "template_category",
                                      "template_title", "subject", "note", "edited_at",
                                      "deleted_at", "by_import"}));
  EXPECT_EQ(connection
                .execAndGet("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND "
                            "tbl_name='contact_history'")
                .getInt(),
            2);
  // Only the known kinds can be stored.
  connection.exec(
      "INSERT INTO practices (name) VALUES ('P'); "
      "INSERT INTO contacts (practice_id) VALUES (1);");
  EXPECT_THROW(connection.exec("INSERT INTO contact_history (contact_id, kind) VALUES (1, 'x')"),
               SQLite::Exception);
}

TEST(Init, AnOlderFileGainsTheHistoryAndKeepsEverythingElse) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  // A file as the build before the history wrote it.
  const std::string before = started_then_changed(
      file,
      "DROP TABLE contact_history; PRAGMA user_version=0;"
      "INSERT INTO practices (name, category) VALUES ('North Clinic', 'Pediatrician');"
      "INSERT INTO contacts (practice_id, first_name, email, emailed) "
      "VALUES (1, 'Ann', 'ann@example.com', 1);");
  auto connection = open_connection(file);
  ASSERT_EQ(error_text(init(connection)), "");
  EXPECT_EQ(connection.execAndGet("SELECT COUNT(*) FROM contact_history").getInt(), 0);
  SQLite::Transaction look(connection);
  connection.exec("DROP TABLE contact_history");
  EXPECT_EQ(snapshot(connection), before);
}

TEST(Init, AFileThatIsNotADatabaseIsRefusedAndLeftAlone) {
  ScratchFolder folder;
  const auto file = folder.file("quorvel.db");
  const std::string garbage(4096, 'x');
  // The temporary stream closes at the end of this statement, so the bytes are written out before
  // SQLite opens the file.
  std::ofstream(file, std::ios::binary) << garbage;

  auto connection = open_connection(file);
  // The refusal is expected from init and not from opening, since SQLite looks at a file's header
  // only on first access.
  EXPECT_EQ(error_text(init(connection)), "file is not a database");

  std::ifstream stored(file, std::ios::binary);
  // Reads the file back byte for byte, because the error message alone would not show that init
  // wrote nothing.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(stored), {}), garbage);
}

}  // namespace
}  // namespace quorvel
