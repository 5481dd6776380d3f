/*
 * Runs the contact commands (insert, update, mark, delete and list) on a database in which two
 * practices have been stored first. Writes go through the commands on state_, and most results are
 * read back with get_contacts. The second connection, side_, reads raw columns such as the stored
 * flag, and plants values the commands would not write, such as a flag of 2 or a contact without a
 * practice. Ids returned by upsert_contact feed the later calls of the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

class ContactCommands : public CommandTest {
 protected:
  // Both ids are filled in by SetUp. Until then they are 0, an id that no stored practice has.
  std::int64_t north_ = 0;
  std::int64_t south_ = 0;

  // Does not call a base SetUp, so state_ and side_ have to be usable as soon as the fixture is
  // constructed. North gets a city and a state so that the list has practice details to show
  // beside its contacts.
  void SetUp() override {
    Practice north = practice_named("North Clinic", "Pediatrician");
    north.city = "Austin";
    north.state = "TX";
    north_ = ok(upsert_practice(*state_, north));
    south_ = ok(upsert_practice(*state_, practice_named("South Clinic", "Family")));
  }

  // Reads the stored integer through the side connection, so a 2 would show as 2 and not as a
  // plain true. The id must belong to a stored contact, because execAndGet throws when there is no
  // row.
  std::int64_t emailed_of(std::int64_t id) {
    return side_.execAndGet("SELECT emailed FROM contacts WHERE id=" + std::to_string(id))
        .getInt64();
  }
};

TEST_F(ContactCommands, InsertStoresTheFieldsAndListsThemWithTheirPractice) {
  // The members are set by position, so this list has to follow the order in Contact. The
  // "ignored" texts and the true flag are values that an insert must not take over: the practice
  // details come from the practice, and a new contact starts unsent.
  Contact contact{std::nullopt,      north_,  "ignored", "ignored",     std::nullopt,
                  std::nullopt,      "Dr.",   "Ann",     "Lee",         "MD",
                  "ann@example.com", "555-1", true,      "likes calls", "ignored"};
  const auto id = ok(upsert_contact(*state_, contact));
  // The first contact of a fresh database gets id 1.
  EXPECT_EQ(id, 1);

  const auto listed = ok(get_contacts(*state_));
  ASSERT_EQ(listed.size(), 1U);
  const Contact& stored = listed[0];
  EXPECT_EQ(stored.id, id);
  EXPECT_EQ(stored.practice_id, north_);
  EXPECT_EQ(stored.practice_name, "North Clinic");
  EXPECT_EQ(stored.practice_category, "Pediatrician");
  EXPECT_EQ(stored.practice_city, "Austin");
  EXPECT_EQ(stored.practice_state, "TX");
  EXPECT_EQ(stored.salutation, "Dr.");
  EXPECT_EQ(stored.first_name, "Ann");
  EXPECT_EQ(stored.last_name, "Lee");
  EXPECT_EQ(stored.title, "MD");
  EXPECT_EQ(stored.email, "ann@example.com");
  EXPECT_EQ(stored.phone, "555-1");
  EXPECT_FALSE(stored.emailed) << "a new contact starts as not e-mailed";
  EXPECT_EQ(stored.notes, "likes calls");
  EXPECT_EQ(stored.last_emailed_at, std::nullopt) << "worked out from the history, never stored";
}

TEST_F(ContactCommands, UpdateMovesTheContactButNeverItsFlag) {
  Contact contact = person(north_, "Ann", "Lee", "ann@example.com");
  contact.id = ok(upsert_contact(*state_, contact));
  ok(mark_emailed(*state_, *contact.id, true));
  // Backdates the row so that the change of updated_at shows. The stored time has whole seconds,
  // so two writes in quick succession could otherwise carry the same text.
  side_.exec("UPDATE contacts SET updated_at='2000-01-01 00:00:00'");

  contact.practice_id = south_;
  contact.title = "NP";
  // Differs on purpose from the stored flag, which mark_emailed set to true. The update has to
  // leave the flag alone, so a stale copy of a contact cannot undo a mark.
  contact.emailed = false;
  EXPECT_EQ(ok(upsert_contact(*state_, contact)), *contact.id);

  const auto listed = ok(get_contacts(*state_));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].practice_name, "South Clinic");
  EXPECT_EQ(listed[0].title, "NP");
  EXPECT_TRUE(listed[0].emailed);
  EXPECT_NE(text("SELECT updated_at FROM contacts"), "2000-01-01 00:00:00");
}

TEST_F(ContactCommands, UnknownPracticeIsRefusedAndNothingChanges) {
  // No practice has id 0, so the insert breaks the foreign key and the database's message comes
  // back as the error.
  EXPECT_EQ(error_of(upsert_contact(*state_, person(0, "Ann", "Lee"))),
            "FOREIGN KEY constraint failed");
  EXPECT_EQ(count("contacts"), 0);

  Contact contact = person(north_, "Ann", "Lee");
  contact.id = ok(upsert_contact(*state_, contact));
  contact.practice_id = 999;
  contact.first_name = "Changed";
  // The update carries a new first name as well as the bad practice id. Both must be dropped
  // together, with no half-applied change.
  EXPECT_EQ(error_of(upsert_contact(*state_, contact)), "FOREIGN KEY constraint failed");
  // Joins name and practice id into one text, so one comparison checks both columns. With north_ =
  // 1 it reads "Ann1".
  EXPECT_EQ(text("SELECT first_name || practice_id FROM contacts"), "Ann" + std::to_string(north_));
  // A broken constraint is an ordinary database error, and later commands must still work.
  EXPECT_FALSE(state_->poisoned());
}

TEST_F(ContactCommands, UpdateOfAMissingContactReturnsItsIdAndStoresNothing) {
  Contact contact = person(north_, "Ann", "Lee");
  contact.id = 77;
  // A contact with an id is an update, even when no row matches. It does not fall back to an
  // insert, and the caller gets back the id it sent.
  EXPECT_EQ(ok(upsert_contact(*state_, contact)), 77);
  EXPECT_EQ(count("contacts"), 0);
}

TEST_F(ContactCommands, MarkEmailedSetsAndClearsOneContact) {
  const auto ann = ok(upsert_contact(*state_, person(north_, "Ann", "Lee", "a@x")));
  const auto bob = ok(upsert_contact(*state_, person(north_, "Bob", "Stone", "b@x")));
  ok(mark_emailed(*state_, ann, true));
  EXPECT_EQ(emailed_of(ann), 1);
  EXPECT_EQ(emailed_of(bob), 0);
  ok(mark_emailed(*state_, ann, false));
  EXPECT_EQ(emailed_of(ann), 0);
  // An unknown id matches no row, which counts as success.
  EXPECT_TRUE(mark_emailed(*state_, 4242, true).has_value());
}

TEST_F(ContactCommands, MarkPracticeEmailedChangesOnlyItsContactsWithAnAddress) {
  const auto with_address = ok(upsert_contact(*state_, person(north_, "Ann", "Lee", "a@x")));
  // Two spaces are a non-empty text. The command asks whether the address is empty and does not
  // trim it first.
  const auto spaces = ok(upsert_contact(*state_, person(north_, "Bob", "Stone", "  ")));
  const auto without = ok(upsert_contact(*state_, person(north_, "Cat", "Moss", "")));
  const auto elsewhere = ok(upsert_contact(*state_, person(south_, "Dan", "Fox", "d@x")));
  side_.exec("UPDATE contacts SET updated_at='2000-01-01 00:00:00'");

  ok(mark_practice_emailed(*state_, north_, true));
  EXPECT_EQ(emailed_of(with_address), 1);
  EXPECT_EQ(emailed_of(spaces), 1) << "spaces count as an address";
  EXPECT_EQ(emailed_of(without), 0);
  EXPECT_EQ(emailed_of(elsewhere), 0);
  // The contact without an address keeps the old time, which shows that its row was not written at
  // all.
  EXPECT_EQ(text("SELECT updated_at FROM contacts WHERE id=" + std::to_string(without)),
            "2000-01-01 00:00:00");

  ok(mark_practice_emailed(*state_, north_, false));
  EXPECT_EQ(emailed_of(with_address), 0);
  EXPECT_TRUE(mark_practice_emailed(*state_, 4242, true).has_value());
}

TEST_F(ContactCommands, DeleteRemovesOneContact) {
  const auto ann = ok(upsert_contact(*state_, person(north_, "Ann", "Lee")));
  ok(upsert_contact(*state_, person(north_, "Bob", "Stone")));
  ok(delete_contact(*state_, ann));
  EXPECT_EQ(count("contacts"), 1);
  EXPECT_EQ(count("contacts WHERE id=" + std::to_string(ann)), 0);
  // Deleting the same contact a second time finds nothing and still succeeds.
  EXPECT_TRUE(delete_contact(*state_, ann).has_value());
}

TEST_F(ContactCommands, ListIsOrderedByPracticeThenLastThenFirstNameByteWise) {
  // Names are compared by byte value, so 'a' (0x61) comes after 'N' (0x4E) and 'S' (0x53). This
  // clinic is therefore listed last.
  const auto lower = ok(upsert_practice(*state_, practice_named("a clinic")));
  ok(upsert_contact(*state_, person(lower, "Zoe", "Ames")));
  ok(upsert_contact(*state_, person(south_, "ann", "lee")));
  ok(upsert_contact(*state_, person(south_, "Bob", "Lee")));
  ok(upsert_contact(*state_, person(north_, "Cy", "lee")));
  ok(upsert_contact(*state_, person(north_, "Al", "Lee")));
  // An empty last name sorts before any other, so Bo leads the North Clinic contacts.
  ok(upsert_contact(*state_, person(north_, "Bo", "")));

  std::vector<std::string> order;
  for (const Contact& contact : ok(get_contacts(*state_))) {
    order.push_back(*contact.practice_name + ":" + contact.last_name + "," + contact.first_name);
  }
  // The last name decides before the first name: "Lee" comes before "lee" because 'L' (0x4C) is
  // below 'l' (0x6C), which puts Bob ahead of ann.
  EXPECT_EQ(order, (std::vector<std::string>{"North Clinic:,Bo", "North Clinic:Lee,Al",
                                             "North Clinic:lee,Cy", "South Clinic:Lee,Bob",
                                             "South Clinic:lee,ann", "a clinic:Ames,Zoe"}));
}

TEST_F(ContactCommands, AnyNonZeroFlagReadsAsEmailed) {
  const auto id = ok(upsert_contact(*state_, person(north_, "Ann", "Lee")));
  // The commands take a bool, so a flag of 2 has to be planted directly.
  side_.exec("UPDATE contacts SET emailed=2");
  const auto listed = ok(get_contacts(*state_));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].id, id);
  EXPECT_TRUE(listed[0].emailed);
}

TEST_F(ContactCommands, ContactsWithoutAStoredPracticeAreNotListed) {
  ok(upsert_contact(*state_, person(north_, "Ann", "Lee")));
  // Only a connection without foreign-key enforcement can leave such a row behind.
  side_.exec("INSERT INTO contacts (practice_id, first_name) VALUES (999, 'Orphan')");
  // Two contacts are stored, but the orphan must be left out and not listed with empty practice
  // details.
  const auto listed = ok(get_contacts(*state_));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0].first_name, "Ann");
}

}  // namespace
}  // namespace quorvel
