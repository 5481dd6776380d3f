// The commands that change many records at once: all of them or none, each change with what
// it replaced, so that it can be taken back exactly.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/change_fixture.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel {
namespace {

class BulkCommands : public ChangeTest {};

TEST_F(BulkCommands, MarkingManyGivesEachChangedContactItsEntryAndLeavesTheOthersAlone) {
  const std::string ann_before =
      text("SELECT emailed || updated_at FROM contacts WHERE id = " + std::to_string(ann_));
  const ChangeDone done = ok(mark_contacts_emailed(*state_, {ann_, bo_, cy_}, true));
  EXPECT_EQ(done.contacts, 2) << "Ann was sent already";
  EXPECT_GT(done.undo, 0);
  EXPECT_EQ(count("contacts WHERE emailed = 1"), 3);
  EXPECT_EQ(count("contact_history WHERE kind = 'marked_sent'"), 2);
  for (const std::int64_t id : {bo_, cy_}) {
    EXPECT_EQ(
        count("contact_history WHERE kind = 'marked_sent' AND contact_id = " + std::to_string(id)),
        1);
  }
  EXPECT_EQ(text("SELECT emailed || updated_at FROM contacts WHERE id = " + std::to_string(ann_)),
            ann_before);

  const ChangeDone unmarked = ok(mark_contacts_emailed(*state_, {ann_, cy_}, false));
  EXPECT_EQ(unmarked.contacts, 2);
  EXPECT_EQ(count("contact_history WHERE kind = 'marked_unsent'"), 2);
  EXPECT_EQ(count("contacts WHERE emailed = 1"), 1);
}

TEST_F(BulkCommands, SettingTheCategoryOfManyChangesOnlyThoseThatDiffer) {
  const ChangeDone done = ok(set_practices_category(*state_, {north_, south_}, "Family"));
  EXPECT_EQ(done.practices, 1);
  EXPECT_EQ(count("practices WHERE category = 'Family'"), 2);
  EXPECT_EQ(text("SELECT updated_at FROM practices WHERE id = " + std::to_string(south_)),
            "2021-01-02 03:04:05")
      << "South was of that category already";
}

TEST_F(BulkCommands, DeletingManyTakesThemOutOfEveryListAndCount) {
  const ChangeDone practices = ok(delete_practices(*state_, {north_}));
  EXPECT_EQ(practices.practices, 1);
  EXPECT_EQ(practices.contacts, 2);
  const ChangeDone contacts = ok(delete_contacts(*state_, {cy_}));
  EXPECT_EQ(contacts.contacts, 1);
  EXPECT_NE(contacts.undo, practices.undo);

  EXPECT_EQ(ok(get_contacts(*state_)).size(), 0U);
  EXPECT_EQ(ok(get_practices(*state_)).size(), 1U);
  EXPECT_EQ(ok(get_practices_with_contacts(*state_)).front().contacts.size(), 0U);
  const Stats stats = ok(get_stats(*state_));
  EXPECT_EQ(stats.total_practices, 1);
  EXPECT_EQ(stats.total_contacts, 0);
  EXPECT_EQ(stats.sent, 0);
  EXPECT_EQ(count("contact_history"), 0);
}

struct BulkCall {
  const char* label;
  std::function<Result<ChangeDone>()> call;
};

// One identifier that names nothing refuses the whole list, wherever it stands, and leaves
// every table as it was; so does an empty list.
TEST_F(BulkCommands, OneIdentifierThatNamesNothingRefusesAllAndChangesNothing) {
  const std::vector<BulkCall> calls{
      {"mark",
       [&] {
         return mark_contacts_emailed(*state_, {bo_, 999}, true);
       }},
      {"unmark",
       [&] {
         return mark_contacts_emailed(*state_, {999, ann_}, false);
       }},
      {"delete contacts",
       [&] {
         return delete_contacts(*state_, {ann_, cy_, 999});
       }},
      {"delete practices",
       [&] {
         return delete_practices(*state_, {999, north_});
       }},
      {"category",
       [&] {
         return set_practices_category(*state_, {north_, 999}, "Derm");
       }},
  };
  const std::string before = testing::snapshot(side_);
  for (const BulkCall& bulk : calls) {
    const std::string refusal = error_of(bulk.call());
    EXPECT_NE(refusal.find("has the identifier 999"), std::string::npos)
        << bulk.label << ": " << refusal;
    EXPECT_EQ(testing::snapshot(side_), before) << bulk.label;
  }
  EXPECT_EQ(error_of(delete_contacts(*state_, {})), "the list names no contact");
  EXPECT_EQ(error_of(mark_contacts_emailed(*state_, {}, true)), "the list names no contact");
  EXPECT_EQ(error_of(set_practices_category(*state_, {}, "x")), "the list names no practice");
  EXPECT_EQ(testing::snapshot(side_), before);
}

}  // namespace
}  // namespace quorvel
