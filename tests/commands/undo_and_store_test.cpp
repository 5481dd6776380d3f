// Taking back a delete, a bulk change or a mark, and the store of deleted records: what comes
// back is exactly what went, with its identifiers, every column and every history entry.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/change_fixture.hpp"

namespace quorvel {
namespace {

using std::chrono::days;
using std::chrono::seconds;

class UndoAndStore : public ChangeTest {
 protected:
  // Writes that come between a change and its undo: new records and new history.
  void other_writes() {
    const std::int64_t west = ok(upsert_practice(*state_, practice_named("West Clinic")));
    const std::int64_t dee = ok(upsert_contact(*state_, person(west, "Dee", "Fox", "d@x.test")));
    ok(add_contact_note(*state_, dee, "New"));
    ok(mark_contacts_emailed(*state_, {dee}, true));
  }

  std::vector<std::string> deleted_names() {
    std::vector<std::string> names;
    for (const DeletedRecord& record : ok(get_deleted(*state_))) {
      names.push_back(record.kind + " " + record.name);
    }
    return names;
  }
};

// Each change, taken back after other writes, leaves the records it touched byte for byte as
// they were, and nothing of it in the store or the journal.
TEST_F(UndoAndStore, UndoPutsBackExactlyWhatWasThereAlsoAfterOtherWrites) {
  const std::vector<std::pair<const char*, std::function<Result<ChangeDone>()>>> changes{
      {"delete practices",
       [&] {
         return delete_practices(*state_, {north_, south_});
       }},
      {"delete contacts",
       [&] {
         return delete_contacts(*state_, {ann_, cy_});
       }},
      {"mark sent",
       [&] {
         return mark_contacts_emailed(*state_, {ann_, bo_, cy_}, true);
       }},
      {"mark unsent",
       [&] {
         return mark_contacts_emailed(*state_, {ann_, bo_}, false);
       }},
      {"category",
       [&] {
         return set_practices_category(*state_, {north_, south_}, "Derm");
       }},
  };
  for (const auto& [label, change] : changes) {
    const std::string before = live_rows();
    const ChangeDone done = ok(change());
    EXPECT_NE(live_rows(), before) << label;
    other_writes();
    EXPECT_EQ(error_of(undo_change(*state_, done.undo)), "<succeeded>") << label;
    EXPECT_EQ(live_rows(), before) << label;
    EXPECT_EQ(count("deleted_practices") + count("deleted_contacts") + count("deleted_history"), 0)
        << label;
    EXPECT_EQ(count("changes WHERE id = " + std::to_string(done.undo)), 0) << label;
    EXPECT_NE(error_of(undo_change(*state_, done.undo)).find("can no longer be taken back"),
              std::string::npos)
        << label << ": a change is taken back once";
  }
  EXPECT_NE(error_of(undo_change(*state_, 12345)).find("can no longer be taken back"),
            std::string::npos);
}

TEST_F(UndoAndStore, TheSingleDeletesGoToTheStoreAndComeBackWhole) {
  const std::string before = live_rows();
  ok(delete_contact(*state_, cy_));
  ok(delete_practice(*state_, north_));
  ok(delete_practice(*state_, 999));  // names nothing: no error, nothing stored
  EXPECT_EQ(deleted_names(), (std::vector<std::string>{"practice North Clinic", "contact Cy Ray"}));
  const std::vector<DeletedRecord> listed = ok(get_deleted(*state_));
  EXPECT_EQ(listed[0].contacts, 2);
  EXPECT_EQ(listed[1].practice_name, "South Clinic");
  EXPECT_EQ(listed[1].deleted_at, "2026-03-01T00:00:00Z");

  other_writes();
  ok(restore_deleted(*state_, {north_}, {cy_}));
  EXPECT_EQ(live_rows(), before);
  EXPECT_TRUE(deleted_names().empty());
}

TEST_F(UndoAndStore, RestoringAContactWhosePracticeIsGoneBringsThePracticeBack) {
  const std::string before = live_rows();
  ok(delete_contact(*state_, ann_));
  ok(delete_practice(*state_, north_));  // Bo goes with it
  EXPECT_EQ(deleted_names(), (std::vector<std::string>{"practice North Clinic", "contact Ann Lee"}))
      << "newest first";

  ok(restore_deleted(*state_, {}, {ann_}));
  EXPECT_EQ(live_rows(), before);
  EXPECT_TRUE(deleted_names().empty()) << "the practice came back whole, Bo with it";
}

TEST_F(UndoAndStore, UndoingAContactsDeleteAfterItsPracticeWentBringsThePracticeBack) {
  const std::string before = live_rows();
  const ChangeDone contact = ok(delete_contacts(*state_, {ann_}));
  ok(delete_practices(*state_, {north_}));
  ok(undo_change(*state_, contact.undo));
  EXPECT_EQ(live_rows(), before);
  EXPECT_TRUE(deleted_names().empty());
}

TEST_F(UndoAndStore, RestoreRefusesWhatIsNoEntryAndChangesNothing) {
  ok(delete_practice(*state_, north_));
  ok(delete_contact(*state_, cy_));
  const std::string kept = kept_rows();
  const std::string live = live_rows();
  EXPECT_NE(error_of(restore_deleted(*state_, {north_}, {cy_, bo_}))
                .find("no deleted contact has the identifier " + std::to_string(bo_)),
            std::string::npos)
      << "Bo went with his practice: he comes back with it, not alone";
  EXPECT_NE(error_of(restore_deleted(*state_, {south_}, {}))
                .find("no deleted practice has the identifier " + std::to_string(south_)),
            std::string::npos);
  EXPECT_EQ(error_of(restore_deleted(*state_, {}, {})),
            "the lists name no deleted practice or contact");
  EXPECT_EQ(kept_rows(), kept);
  EXPECT_EQ(live_rows(), live);
}

TEST_F(UndoAndStore, DeletedRecordsAreKeptThirtyDaysByTheClock) {
  ok(delete_contact(*state_, cy_));
  set_clock(start_ + days(10));
  const ChangeDone later = ok(delete_practices(*state_, {north_}));

  set_clock(start_ + days(30));
  EXPECT_EQ(deleted_names().size(), 2U) << "thirty days to the second are still kept";
  set_clock(start_ + days(30) + seconds(1));
  EXPECT_EQ(deleted_names(), (std::vector<std::string>{"practice North Clinic"}));
  EXPECT_EQ(count("deleted_contacts WHERE id = " + std::to_string(cy_)), 0);
  EXPECT_EQ(count("deleted_history WHERE contact_id = " + std::to_string(cy_)), 0);

  set_clock(start_ + days(41));
  EXPECT_NE(error_of(undo_change(*state_, later.undo)).find("can no longer be taken back"),
            std::string::npos);
  EXPECT_EQ(kept_rows(), "changes:\ndeleted_practices:\ndeleted_contacts:\ndeleted_history:\n");
}

TEST_F(UndoAndStore, EmptyingTheStoreForgetsItsRecordsForGood) {
  ok(delete_contact(*state_, cy_));
  const ChangeDone deleted = ok(delete_practices(*state_, {north_}));
  const ChangeDone marked = ok(set_practices_category(*state_, {south_}, "Derm"));
  EXPECT_EQ(ok(empty_deleted(*state_)), 2);
  EXPECT_TRUE(deleted_names().empty());
  EXPECT_EQ(count("deleted_contacts") + count("deleted_history") + count("deleted_practices"), 0);
  EXPECT_NE(error_of(undo_change(*state_, deleted.undo)).find("can no longer be taken back"),
            std::string::npos);
  EXPECT_EQ(ok(empty_deleted(*state_)), 0);
  EXPECT_EQ(error_of(undo_change(*state_, marked.undo)), "<succeeded>")
      << "a change that deleted nothing stays to be taken back";
}

}  // namespace
}  // namespace quorvel
