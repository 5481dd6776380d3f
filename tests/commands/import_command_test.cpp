#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"
#include "tests/support/case_label.hpp"

namespace quorvel {
namespace {

using ImportCommand = CommandTest;

// One practice with `people` contacts named "<name> <i>", sent as the import dialog
// sends them: no practice id, contacts with practice_id 0.
PracticeWithContacts sheet_entry(const std::string& name, int people) {
  // The practice goes in without an id, and the loop numbers its contacts from 0: two people under
  // "North" become "North 0" and "North 1".
  PracticeWithContacts entry{practice_named(name, "Pediatrician"), {}};
  for (int i = 0; i < people; ++i) {
    entry.contacts.push_back(person(0, name + " " + std::to_string(i), "Last", "x@example.com"));
  }
  return entry;
}

struct ImportCase {
  const char* label;
  std::vector<PracticeWithContacts> practices;
  // The expected result of the import. It counts contacts, so a practice without any adds 0
  // although it is stored.
  std::int64_t stored;
  std::vector<std::string> practice_names;  // in identifier order
};

class ImportCounts : public CommandTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportCounts, StoresEveryPracticeAsNewAndCountsItsContacts) {
  const ImportCase& example = GetParam();
  // Takes id 1, so the query below can pick out the imported practices with id > 1. It also gives
  // the last case a name that is already stored.
  ok(upsert_practice(*state_, practice_named("Stored")));
  EXPECT_EQ(ok(import_contacts(*state_, example.practices)), example.stored);

  std::vector<std::string> names;
  SQLite::Statement query(side_, "SELECT name FROM practices WHERE id > 1 ORDER BY id");
  while (query.executeStep()) names.push_back(query.getColumn(0).getString());
  EXPECT_EQ(names, example.practice_names);
  // "Stored" has no contacts of its own, so the whole table must hold exactly the imported ones.
  EXPECT_EQ(count("contacts"), example.stored);
  // Every contact sits under the practice it was sent with.
  EXPECT_EQ(count("contacts c JOIN practices p ON p.id = c.practice_id "
                  "WHERE c.first_name NOT LIKE p.name || ' %'"),
            0);
}

// In the last case the two "Twin" entries stay separate practices and nothing is merged into
// "Stored": 1 + 1 + 2 = 4 contacts under three new rows. The final argument builds the test names.
INSTANTIATE_TEST_SUITE_P(
    Lists, ImportCounts,
    ::testing::Values(
        ImportCase{"Empty", {}, 0, {}},
        ImportCase{"PracticeWithoutContacts", {sheet_entry("North", 0)}, 0, {"North"}},
        ImportCase{"ThreeAndTwo",
                   {sheet_entry("North", 3), sheet_entry("South", 2)},
                   5,
                   {"North", "South"}},
        ImportCase{"NamesAlreadyStoredOrRepeated",
                   {sheet_entry("Stored", 1), sheet_entry("Twin", 1), sheet_entry("Twin", 2)},
                   4,
                   {"Stored", "Twin", "Twin"}}),
    testing::CaseLabel{});

TEST_F(ImportCommand, IgnoresSentIdentifiersAndKeepsEachContactsFlag) {
  PracticeWithContacts entry = sheet_entry("North", 2);
  // None of these sent ids may reach the tables. The practice gets id 1, as the first row of an
  // empty database, and both contacts are attached to it.
  entry.practice.id = 999;
  entry.contacts[0].id = 5;
  entry.contacts[0].practice_id = 12345;
  entry.contacts[0].emailed = true;
  entry.contacts[0].salutation = "Dr.";
  entry.contacts[0].practice_name = "Somewhere else";

  EXPECT_EQ(ok(import_contacts(*state_, {entry})), 2);
  const auto contacts = ok(get_contacts(*state_));
  ASSERT_EQ(contacts.size(), 2U);
  EXPECT_EQ(contacts[0].practice_id, 1);
  EXPECT_EQ(contacts[0].practice_name, "North");
  EXPECT_EQ(contacts[0].salutation, "Dr.");
  // An import keeps the flag that was sent, while upsert_contact stores a new contact as not
  // e-mailed.
  EXPECT_TRUE(contacts[0].emailed);
  EXPECT_FALSE(contacts[1].emailed);
  EXPECT_EQ(ok(get_stats(*state_)).sent, 1);
}

TEST_F(ImportCommand, AContactImportedAsSentIsMarkedSentByTheImportAtItsTime) {
  PracticeWithContacts entry = sheet_entry("North", 2);
  entry.contacts[1].emailed = true;
  const std::string before = text("SELECT strftime('%Y-%m-%dT%H:%M:%SZ','now')");
  ok(import_contacts(*state_, {entry}));
  const std::string after = text("SELECT strftime('%Y-%m-%dT%H:%M:%SZ','now')");

  const auto contacts = ok(get_contacts(*state_));
  ASSERT_EQ(contacts.size(), 2U);
  EXPECT_EQ(ok(get_contact_history(*state_, *contacts[0].id)).size(), 0U);
  const auto history = ok(get_contact_history(*state_, *contacts[1].id));
  ASSERT_EQ(history.size(), 1U);
  EXPECT_EQ(history[0].kind, "marked_sent");
  EXPECT_TRUE(history[0].by_import);
  EXPECT_GE(history[0].at, before);
  EXPECT_LE(history[0].at, after);
  // So it is dated for the follow-up, where before it had no date at all.
  EXPECT_EQ(contacts[1].last_emailed_at, history[0].at);
  // A mark made by hand is not said to come from an import.
  ok(mark_emailed(*state_, *contacts[0].id, true));
  EXPECT_FALSE(ok(get_contact_history(*state_, *contacts[0].id)).at(0).by_import);

  // A later import marks only the contacts it stores, not those already stored as sent.
  PracticeWithContacts later = sheet_entry("South", 1);
  later.contacts[0].emailed = true;
  ok(import_contacts(*state_, {later}));
  EXPECT_EQ(ok(get_contact_history(*state_, *contacts[0].id)).size(), 1U);
  EXPECT_EQ(ok(get_contact_history(*state_, *contacts[1].id)).size(), 1U);
  const auto all = ok(get_contacts(*state_));
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(ok(get_contact_history(*state_, *all[2].id)).size(), 1U);
}

TEST_F(ImportCommand, AFailureStoresNothingAndARetryStoresEverything) {
  ok(upsert_practice(*state_, practice_named("Stored")));
  // The refused contact sits in the middle of the sheet. North's three contacts and "South 0" come
  // before it, so there is earlier work to undo.
  side_.exec(
      "CREATE TRIGGER refuse_bad_rows BEFORE INSERT ON contacts WHEN NEW.first_name = 'South 1' "
      "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
  const std::string before = snapshot(side_);
  const std::vector<PracticeWithContacts> sheet{sheet_entry("North", 3), sheet_entry("South", 3),
                                                sheet_entry("West", 1)};

  EXPECT_EQ(error_of(import_contacts(*state_, sheet)), "refused by test");
  // Neither practices nor contacts of the failed import may remain, otherwise a retry would store
  // them twice.
  EXPECT_EQ(snapshot(side_), before);
  EXPECT_FALSE(state_->poisoned());

  side_.exec("DROP TRIGGER refuse_bad_rows");
  // The same sheet now goes in whole: 3 + 3 + 1 = 7 contacts, and three new practices beside
  // "Stored" make four.
  EXPECT_EQ(ok(import_contacts(*state_, sheet)), 7);
  EXPECT_EQ(count("practices"), 4);
}

}  // namespace
}  // namespace quorvel
