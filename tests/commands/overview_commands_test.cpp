#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "commands/commands.hpp"
#include "records/record_json.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

using OverviewCommands = CommandTest;

TEST_F(OverviewCommands, EmptyDatabaseGivesAnEmptyTreeAndZeroStatistics) {
  EXPECT_EQ(to_json_text(ok(get_practices_with_contacts(*state_))), "[]");
  // With nothing stored the totals are 0 and the category list is an empty array, so no key is
  // missing.
  EXPECT_EQ(to_json_text(ok(get_stats(*state_))),
            R"({"categories":[],"sent":0,"total_contacts":0,"total_practices":0,"with_email":0})");
}

TEST_F(OverviewCommands, TreeListsPracticesInNameOrderWithTheirContactsInNameOrder) {
  Practice south = practice_named("South Clinic", "Family");
  south.city = "Dallas";
  south.state = "TX";
  const auto south_id = ok(upsert_practice(*state_, south));
  const auto empty_id = ok(upsert_practice(*state_, practice_named("Empty Clinic")));
  const auto lower_id = ok(upsert_practice(*state_, practice_named("a clinic", "Pediatrician")));
  ok(upsert_contact(*state_, person(south_id, "ann", "lee")));
  ok(upsert_contact(*state_, person(south_id, "Bob", "Lee")));
  ok(upsert_contact(*state_, person(south_id, "Al", "Lee")));
  ok(upsert_contact(*state_, person(south_id, "Zed", "")));
  ok(upsert_contact(*state_, person(lower_id, "Cy", "Moss")));
  // Bob was the second contact stored, so his id is 2. The loop below expects him alone to be
  // marked.
  ok(mark_emailed(*state_, 2, true));

  const auto tree = ok(get_practices_with_contacts(*state_));
  const auto practices = ok(get_practices(*state_));
  ASSERT_EQ(tree.size(), practices.size());
  // Walks both lists in step, so the tree has to give the practices in the same order as
  // get_practices.
  for (std::size_t i = 0; i < tree.size(); ++i) {
    EXPECT_EQ(tree[i].practice.id, practices[i].id);
    EXPECT_EQ(tree[i].practice.name, practices[i].name);
  }
  ASSERT_EQ(tree.size(), 3U);
  EXPECT_EQ(tree[0].practice.id, empty_id);
  // A practice without contacts still has its place in the tree, with an empty list.
  EXPECT_TRUE(tree[0].contacts.empty());

  std::vector<std::string> south_names;
  for (const Contact& contact : tree[1].contacts) {
    south_names.push_back(contact.last_name + "," + contact.first_name);
    EXPECT_EQ(contact.practice_id, south_id);
    EXPECT_EQ(contact.practice_name, "South Clinic");
    EXPECT_EQ(contact.practice_category, "Family");
    EXPECT_EQ(contact.practice_city, "Dallas");
    EXPECT_EQ(contact.practice_state, "TX");
    // The comparison gives true for Bob and false for the other three, so one line checks all the
    // flags.
    EXPECT_EQ(contact.emailed, contact.first_name == "Bob");
  }
  // Sorted by bytes on last name, then first name: the empty last name leads, "Al" comes before
  // "Bob" within "Lee", and lower-case "lee" ends the list.
  EXPECT_EQ(south_names, (std::vector<std::string>{",Zed", "Lee,Al", "Lee,Bob", "lee,ann"}));
  ASSERT_EQ(tree[2].contacts.size(), 1U);
  EXPECT_EQ(tree[2].contacts[0].practice_name, "a clinic");
}

TEST_F(OverviewCommands, TreeAndFlatListHoldTheSameContacts) {
  const auto a = ok(upsert_practice(*state_, practice_named("A")));
  const auto b = ok(upsert_practice(*state_, practice_named("B")));
  // Contacts alternate between the practices, and their names do not follow the order of storing.
  // A receives F5 L0, F3 L2 and F1 L1, which must be listed as F5, F1, F3 because the last name
  // decides.
  for (int i = 0; i < 6; ++i) {
    ok(upsert_contact(*state_, person(i % 2 == 0 ? a : b, "F" + std::to_string(5 - i),
                                      "L" + std::to_string(i % 3))));
  }
  std::string from_tree;
  for (const auto& entry : ok(get_practices_with_contacts(*state_))) {
    for (const Contact& contact : entry.contacts) from_tree += to_json_text(contact);
  }
  std::string flat;
  for (const Contact& contact : ok(get_contacts(*state_))) flat += to_json_text(contact);
  // Joining the JSON of the contacts compares fields and order at once. The texts match only if
  // the tree, read practice by practice, runs in the same order as the flat list.
  EXPECT_EQ(from_tree, flat);
}

// The tree is read in one pass over all contacts; each practice's list must be what a
// query for that practice alone gives, equal names included.
TEST_F(OverviewCommands, EachPracticesContactsAreWhatItsOwnQueryGives) {
  // B is stored before A, so the order by id is the reverse of the order by name.
  const auto b = ok(upsert_practice(*state_, practice_named("B")));
  const auto a = ok(upsert_practice(*state_, practice_named("A")));
  for (const auto& [practice, first, last] :
       std::vector<std::tuple<std::int64_t, std::string, std::string>>{{b, "Ann", "Lee"},
                                                                       {a, "Ann", "Lee"},
                                                                       {b, "Ann", "Lee"},
                                                                       {b, "Al", "Lee"},
                                                                       {a, "Zed", "Ames"},
                                                                       {b, "Ann", "Lee"},
                                                                       {a, "Ann", "Lee"}}) {
    ok(upsert_contact(*state_, person(practice, first, last)));
  }
  // Contacts 1 and 4 become 101 and 104. The three "Ann Lee" rows of B now have the ids 3, 6 and
  // 101, although 101 was stored first.
  side_.exec("UPDATE contacts SET id = id + 100 WHERE id IN (1, 4)");  // ids out of insert order
  side_.exec("INSERT INTO contacts (practice_id, first_name) VALUES (999, 'Orphan')");

  // Sorts by the two names and nothing else, so contacts with equal names come in whatever order
  // the database gives. The tree has to show the same order for them.
  SQLite::Statement own_query(side_,
                              "SELECT id FROM contacts WHERE practice_id=? "
                              "ORDER BY last_name, first_name");
  std::size_t listed = 0;
  for (const auto& entry : ok(get_practices_with_contacts(*state_))) {
    // The statement was stepped to its end for the practice before. SQLite refuses a new binding
    // until it has been reset.
    own_query.reset();
    own_query.bind(1, *entry.practice.id);
    std::vector<std::int64_t> expected;
    while (own_query.executeStep()) expected.push_back(own_query.getColumn(0).getInt64());
    std::vector<std::int64_t> ids;
    for (const Contact& contact : entry.contacts) ids.push_back(*contact.id);
    EXPECT_EQ(ids, expected) << entry.practice.name;
    listed += ids.size();
  }
  // Three contacts of A and four of B. The orphan belongs to no listed practice and must not
  // appear under either.
  EXPECT_EQ(listed, 7U);
}

// Read alone, a practice or a contact is what the lists hold for it, to the byte: a page
// that puts the one it reads back in its place shows what a fresh read of the lists shows.
// Equal names keep the identifiers' order in both lists, and equal practice names too.
TEST_F(OverviewCommands, OneRecordReadAloneIsWhatTheListsHoldForIt) {
  const auto b = ok(upsert_practice(*state_, practice_named("Twin", "Family")));
  const auto a = ok(upsert_practice(*state_, practice_named("Twin", "Dermatology")));
  const auto empty = ok(upsert_practice(*state_, practice_named("Empty")));
  for (const auto& [practice, first, last] :
       std::vector<std::tuple<std::int64_t, std::string, std::string>>{{b, "Ann", "Lee"},
                                                                       {a, "Ann", "Lee"},
                                                                       {b, "Ann", "Lee"},
                                                                       {a, "Zed", "Ames"},
                                                                       {b, "Al", "Lee"}}) {
    ok(upsert_contact(*state_, person(practice, first, last, first + "@example.com")));
  }
  side_.exec("UPDATE contacts SET id = 107 - id");  // identifiers against the insert order
  ok(record_email_sent(*state_, 105, "Family", "MD", "Hello"));

  const auto tree = ok(get_practices_with_contacts(*state_));
  std::vector<std::int64_t> practice_ids;
  for (const auto& entry : tree) {
    practice_ids.push_back(*entry.practice.id);
    const auto alone = ok(get_practice_with_contacts(*state_, *entry.practice.id));
    ASSERT_TRUE(alone.has_value()) << entry.practice.name;
    EXPECT_EQ(to_json_text(*alone), to_json_text(entry));
  }
  EXPECT_EQ(practice_ids, (std::vector<std::int64_t>{empty, b, a}));

  std::vector<std::int64_t> contact_ids;
  for (const Contact& contact : ok(get_contacts(*state_))) {
    contact_ids.push_back(*contact.id);
    const auto alone = ok(get_contact(*state_, *contact.id));
    ASSERT_TRUE(alone.has_value()) << *contact.id;
    EXPECT_EQ(to_json_text(*alone), to_json_text(contact));
  }
  // Both practices are named "Twin": their contacts go by last and first name, then by
  // identifier.
  EXPECT_EQ(contact_ids, (std::vector<std::int64_t>{103, 102, 104, 105, 106}));
  EXPECT_EQ(ok(get_contact(*state_, 105))->last_emailed_at,
            text("SELECT at FROM contact_history WHERE contact_id = 105"));
}

TEST_F(OverviewCommands, OneRecordThatIsNotThereReadsAsNone) {
  const auto practice = ok(upsert_practice(*state_, practice_named("Gone")));
  const auto contact = ok(upsert_contact(*state_, person(practice, "Ann", "Lee")));
  ok(delete_practice(*state_, practice));
  EXPECT_EQ(to_json_text(ok(get_contact(*state_, contact))), "null");
  EXPECT_EQ(to_json_text(ok(get_practice_with_contacts(*state_, practice))), "null");
  EXPECT_EQ(to_json_text(ok(get_practice_with_contacts(*state_, -1))), "null");
}

TEST_F(OverviewCommands, StatisticsCountAddressesSentContactsAndCategories) {
  const auto a = ok(upsert_practice(*state_, practice_named("P1", "Pediatrician")));
  // Differs from the category of P1 in its first letter, and P5 below differs by a trailing space.
  // Categories are compared exactly, so each becomes an entry of its own.
  const auto b = ok(upsert_practice(*state_, practice_named("P2", "pediatrician")));
  ok(upsert_practice(*state_, practice_named("P3", "Pediatrician")));
  ok(upsert_practice(*state_, practice_named("P4", "")));
  ok(upsert_practice(*state_, practice_named("P5", "Pediatrician ")));
  const auto sent = ok(upsert_contact(*state_, person(a, "Ann", "Lee", "a@x")));
  const auto sent_without_address = ok(upsert_contact(*state_, person(a, "Bob", "Lee", "")));
  ok(upsert_contact(*state_, person(b, "Cy", "Lee", "c@x")));
  ok(upsert_contact(*state_, person(b, "Di", "Lee", "")));
  const auto flagged_two = ok(upsert_contact(*state_, person(b, "Ed", "Lee", "e@x")));
  ok(mark_emailed(*state_, sent, true));
  ok(mark_emailed(*state_, sent_without_address, true));
  // Plants a flag that is neither 0 nor 1 on a contact that has an address.
  side_.exec("UPDATE contacts SET emailed=2 WHERE id=" + std::to_string(flagged_two));

  const Stats stats = ok(get_stats(*state_));
  // Ann is the one contact counted as sent: Bob has no address, and the flag of 2 on Ed does not
  // count here. The addresses counted are those of Ann, Cy and Ed. "Pediatrician" has two
  // practices, P1 and P3, and the empty category is listed as well.
  EXPECT_EQ(to_json_text(stats),
            R"({"categories":[{"category":"","count":1},{"category":"Pediatrician","count":2},)"
            R"({"category":"Pediatrician ","count":1},{"category":"pediatrician","count":1}],)"
            R"("sent":1,"total_contacts":5,"total_practices":5,"with_email":3})");
  EXPECT_LE(stats.sent, stats.with_email);
  EXPECT_LE(stats.with_email, stats.total_contacts);
  // Each practice falls into exactly one category, so the counts add up to all practices: 1 + 2 +
  // 1 + 1 = 5.
  EXPECT_EQ(std::accumulate(stats.categories.begin(), stats.categories.end(), std::int64_t{0},
                            [](std::int64_t sum, const CategoryCount& c) { return sum + c.count; }),
            stats.total_practices);
}

}  // namespace
}  // namespace quorvel
