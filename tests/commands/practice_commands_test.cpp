/*
 * Checks storing, updating, deleting and listing practices. upsert_practice inserts when the
 * practice has no id and updates when it has one, and get_practices reads the result back for
 * comparison. The side connection backdates updated_at and reads the time columns, which the
 * comparisons of listed practices leave out. The deletion tests also cover what happens to the
 * contacts of a practice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

using PracticeCommands = CommandTest;

// Filled by position, with a different text in each field, so two swapped columns would show up in
// the comparison.
Practice full_practice() {
  return {std::nullopt, "North Clinic", "Pediatrics", "V-17",         "555-0100", "1 Main St",
          "Austin",     "TX",           "78701",      "Pediatrician", "back door"};
}

// Compares member by member, the id included. A field added to Practice is not checked until it is
// added here too.
bool same_fields(const Practice& a, const Practice& b) {
  return a.id == b.id && a.name == b.name && a.type_ == b.type_ && a.veeva_id == b.veeva_id &&
         a.phone == b.phone && a.street == b.street && a.city == b.city && a.state == b.state &&
         a.zip == b.zip && a.category == b.category && a.notes == b.notes;
}

TEST_F(PracticeCommands, InsertStoresEveryFieldAndUpdateChangesThem) {
  Practice practice = full_practice();
  // Puts the new id into the local copy, so same_fields can compare it with the stored row and the
  // next upsert is an update.
  practice.id = ok(upsert_practice(*state_, practice));
  EXPECT_EQ(practice.id, 1);
  auto listed = ok(get_practices(*state_));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_TRUE(same_fields(listed[0], practice));

  practice.name = "North Clinic East";
  // An empty text has to replace the stored one. It does not mean "leave as it is".
  practice.notes = "";
  side_.exec("UPDATE practices SET updated_at='2000-01-01 00:00:00'");
  EXPECT_EQ(ok(upsert_practice(*state_, practice)), 1);
  listed = ok(get_practices(*state_));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_TRUE(same_fields(listed[0], practice));
  EXPECT_NE(text("SELECT updated_at FROM practices"), "2000-01-01 00:00:00");
}

TEST_F(PracticeCommands, SavingUnchangedStillMovesUpdatedAt) {
  Practice practice = full_practice();
  practice.id = ok(upsert_practice(*state_, practice));
  side_.exec("UPDATE practices SET updated_at='2000-01-01 00:00:00'");
  ok(upsert_practice(*state_, practice));
  EXPECT_NE(text("SELECT updated_at FROM practices"), "2000-01-01 00:00:00");
  // Only updated_at was backdated, so this holds only if saving brought it up to created_at or
  // later. SQLite gives 1 for a true comparison.
  EXPECT_EQ(text("SELECT created_at <= updated_at FROM practices"), "1");
}

TEST_F(PracticeCommands, UpdateOfAMissingPracticeReturnsItsIdAndStoresNothing) {
  const auto id = ok(upsert_practice(*state_, practice_named("Gone")));
  ok(delete_practice(*state_, id));
  Practice stale = practice_named("Back again");
  // The id belonged to a deleted practice. The update matches no row and must not bring the
  // practice back.
  stale.id = id;
  EXPECT_EQ(ok(upsert_practice(*state_, stale)), id);
  EXPECT_TRUE(ok(get_practices(*state_)).empty());
}

TEST_F(PracticeCommands, IdentifiersAreNeverReused) {
  const auto first = ok(upsert_practice(*state_, practice_named("A")));
  ok(delete_practice(*state_, first));
  // Without special care SQLite gives the highest id out again once its row is deleted. A reused
  // id could make a stale copy overwrite a different practice.
  EXPECT_EQ(ok(upsert_practice(*state_, practice_named("B"))), first + 1);
}

TEST_F(PracticeCommands, DeleteTakesThePracticesContactsAlong) {
  const auto kept = ok(upsert_practice(*state_, practice_named("Kept")));
  const auto gone = ok(upsert_practice(*state_, practice_named("Gone")));
  ok(upsert_contact(*state_, person(kept, "Ann", "Lee")));
  ok(upsert_contact(*state_, person(gone, "Bob", "Stone")));
  ok(upsert_contact(*state_, person(gone, "Cat", "Moss")));

  ok(delete_practice(*state_, gone));
  const auto contacts = ok(get_contacts(*state_));
  ASSERT_EQ(contacts.size(), 1U);
  EXPECT_EQ(contacts[0].first_name, "Ann");
  // get_contacts leaves out contacts whose practice is missing, so the list alone cannot show that
  // the rows are gone. The table itself has to be counted.
  EXPECT_EQ(count("contacts"), 1);
}

TEST_F(PracticeCommands, DeletingNothingSucceeds) {
  // As with contacts, deleting an id that is not stored is no error.
  EXPECT_TRUE(delete_practice(*state_, 4242).has_value());
}

TEST_F(PracticeCommands, ListIsOrderedByNameByteWise) {
  // The last-sorted name starts with the UTF-8 bytes of a capital A with umlaut. 0xC3 is above
  // every ASCII byte, so it follows "b" and does not stand near "A".
  for (const char* name : {"b", "B", "a", "", "\xC3\x84rzte", "A", "Zed"}) {
    ok(upsert_practice(*state_, practice_named(name)));
  }
  std::vector<std::string> names;
  for (const Practice& practice : ok(get_practices(*state_))) names.push_back(practice.name);
  EXPECT_EQ(names, (std::vector<std::string>{"", "A", "B", "Zed", "a", "b", "\xC3\x84rzte"}));
}

TEST_F(PracticeCommands, TextIsStoredExactly) {
  // The NUL is added as a std::string of length 1, because a plain literal would end there when
  // converted. The text behind it must survive storing and reading.
  Practice practice = practice_named(std::string("O'Neil \"Kids\"\n\t\xF0\x9F\x98\x80 ") +
                                     std::string(1, '\0') + "after nul");
  // Pasted into a statement, this text would close its literal and run as SQL. It has to come back
  // unchanged as plain data.
  practice.notes = "'); DROP TABLE practices; --";
  ok(upsert_practice(*state_, practice));
  const auto listed = ok(get_practices(*state_));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].name, practice.name);
  EXPECT_EQ(listed[0].notes, practice.notes);
}

}  // namespace
}  // namespace quorvel
