// A deleted practice takes its field log into the store and brings it back whole; a contact
// deleted on its own takes only its place in the activities.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "tests/commands/change_fixture.hpp"

namespace quorvel {
namespace {

class FieldLogStore : public ChangeTest {
 protected:
  void SetUp() override {
    Activity visit;
    visit.practice_id = north_;
    visit.kind = "visit";
    visit.at = "2027-01-04T09:30";
    visit.outcome = "Seen";
    visit.contact_ids = {ann_, bo_};
    visit.next_step = PlannedStep{"2027-01-18", "Bring the new leaflet"};
    ok(log_activity(*state_, visit));
    ok(set_next_step(*state_, north_, "2027-01-20", "Send the price list"));  // replaces it
    Activity call = visit;
    call.kind = "call";
    call.outcome = "No answer";
    call.contact_ids = {ann_};
    call.next_step.reset();
    ok(log_activity(*state_, call));
    call.practice_id = south_;
    call.contact_ids = {cy_};
    ok(log_activity(*state_, call));
    ok(set_visit_interval(*state_, north_, 4));
    ok(snooze_visit(*state_, north_, "2027-02-10"));
    ok(snooze_follow_up(*state_, ann_, "2027-02-01"));
  }

  // Every column of every row of the field log's tables, and of its part of the store (a
  // contact's place in an activity is a pair, whatever row it was written in).
  std::string field_log() { return rows_of(kLive); }
  std::string stored_field_log() { return rows_of(kStored); }

 private:
  static constexpr std::array<const char*, 5> kLive{"activities", "activity_contacts", "next_steps",
                                                    "practice_plans", "follow_up_snoozes"};
  static constexpr std::array<const char*, 5> kStored{
      "deleted_activities", "deleted_activity_contacts", "deleted_next_steps",
      "deleted_practice_plans", "deleted_follow_up_snoozes"};

  std::string rows_of(const std::array<const char*, 5>& tables) {
    std::string text;
    for (const char* table : tables) {
      text += std::string(table) + ":\n";
      SQLite::Statement rows(side_, std::string("SELECT * FROM ") + table + " ORDER BY 1, 2");
      while (rows.executeStep()) {
        for (int column = 0; column < rows.getColumnCount(); ++column) {
          text += rows.getColumn(column).isNull() ? "NULL" : rows.getColumn(column).getString();
          text += "|";
        }
        text += "\n";
      }
    }
    return text;
  }
};

TEST_F(FieldLogStore, ADeletedPracticeTakesItsFieldLogAndItsUndoBringsItBackExactly) {
  const std::string before = field_log();
  const ChangeDone done = ok(delete_practices(*state_, {north_}));
  EXPECT_EQ(count("activities"), 1);  // South's call stays
  EXPECT_EQ(count("next_steps") + count("practice_plans") + count("follow_up_snoozes"), 0);
  EXPECT_EQ(count("deleted_activities"), 2);
  EXPECT_EQ(count("deleted_activity_contacts"), 3);
  EXPECT_EQ(count("deleted_next_steps"), 2);

  ok(undo_change(*state_, done.undo));
  EXPECT_EQ(field_log(), before);
  EXPECT_EQ(stored_field_log(), std::string("deleted_activities:\ndeleted_activity_contacts:\n"
                                            "deleted_next_steps:\ndeleted_practice_plans:\n"
                                            "deleted_follow_up_snoozes:\n"));
  EXPECT_EQ(ok(get_practice_timeline(*state_, north_)).size(),
            2U + ok(get_contact_history(*state_, ann_)).size() +
                ok(get_contact_history(*state_, bo_)).size());
}

TEST_F(FieldLogStore, AContactDeletedOnItsOwnLeavesItsActivitiesAndComesBackIntoThem) {
  const std::string before = field_log();
  const ChangeDone done = ok(delete_contacts(*state_, {ann_}));
  EXPECT_EQ(count("activities"), 3);
  EXPECT_EQ(count("activity_contacts WHERE contact_id = " + std::to_string(ann_)), 0);
  EXPECT_EQ(count("follow_up_snoozes"), 0);
  ok(undo_change(*state_, done.undo));
  EXPECT_EQ(field_log(), before);
}

TEST_F(FieldLogStore, RestoringAContactWhosePracticeWentLaterBringsBothAndTheActivities) {
  const std::string before = field_log();
  ok(delete_contacts(*state_, {ann_}));
  ok(delete_practices(*state_, {north_}));
  ok(restore_deleted(*state_, {}, {ann_}));
  EXPECT_EQ(field_log(), before);
  EXPECT_EQ(count("deleted_activities") + count("deleted_activity_contacts") +
                count("deleted_follow_up_snoozes"),
            0);
}

TEST_F(FieldLogStore, EmptyingTheStoreForgetsTheFieldLogOfWhatItHeld) {
  ok(delete_contacts(*state_, {ann_}));
  ok(delete_practices(*state_, {north_}));
  ok(empty_deleted(*state_));
  EXPECT_EQ(count("deleted_activities") + count("deleted_activity_contacts") +
                count("deleted_next_steps") + count("deleted_practice_plans") +
                count("deleted_follow_up_snoozes"),
            0);
  EXPECT_EQ(count("activities"), 1);
}

}  // namespace
}  // namespace quorvel
