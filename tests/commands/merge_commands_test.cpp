#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "db/init.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

constexpr const char* kChildTables[] = {"practices",     "contacts",          "contact_history",
                                        "activities",    "activity_contacts", "next_steps",
                                        "practice_plans"};

// Two copies of one clinic, each with part of what is known of it and of its doctor.
class MergeCommands : public CommandTest {
 protected:
  std::int64_t alpha_ = 0;     // the copy kept
  std::int64_t alpha_pc_ = 0;  // the copy merged away
  std::int64_t ann_ = 0;       // Ann Lee at the kept copy: no address, not sent
  std::int64_t ann_pc_ = 0;    // Ann Lee at the other: address, sent, e-mailed later
  std::int64_t bo_ = 0;        // only at the other copy

  void SetUp() override {
    Practice alpha = practice_named("Alpha Clinic", "Dermatology");
    alpha.city = "Rye";
    alpha.notes = "Front desk: Jo";
    alpha_ = ok(upsert_practice(*state_, alpha));
    Practice alpha_pc = practice_named("Alpha Clinic, P.C.", "Dermatology");
    alpha_pc.city = "Rye";
    alpha_pc.phone = "914-555-0100";
    alpha_pc.veeva_id = "V-1";
    alpha_pc.notes = "Parking behind";
    alpha_pc_ = ok(upsert_practice(*state_, alpha_pc));
    ok(upsert_practice(*state_, practice_named("North Clinic", "Family")));

    Contact ann = person(alpha_, "Ann", "Lee");
    ann.title = "MD";
    ann.notes = "Mornings";
    ann_ = ok(upsert_contact(*state_, ann));
    Contact ann_pc = person(alpha_pc_, "Annie", "Lee", "ann@alpha.test");
    ann_pc.phone = "914-555-0101";
    ann_pc.notes = "Prefers e-mail";
    ann_pc_ = ok(upsert_contact(*state_, ann_pc));
    bo_ = ok(upsert_contact(*state_, person(alpha_pc_, "Bo", "Chen", "bo@alpha.test")));

    ok(add_contact_note(*state_, ann_, "Met at the fair"));
    entry_at(ann_, "marked_sent", "2026-03-01T09:00:00Z");
    entry_at(ann_, "marked_unsent", "2026-03-02T09:00:00Z");
    entry_at(ann_pc_, "emailed", "2026-05-01T09:00:00Z");
    side_.exec("UPDATE contacts SET emailed=1 WHERE id=" + std::to_string(ann_pc_));
    ok(add_contact_note(*state_, bo_, "Ask about samples"));
  }

  void entry_at(std::int64_t contact_id, const std::string& kind, const std::string& at) {
    side_.exec("INSERT INTO contact_history (contact_id, kind, at) VALUES (" +
               std::to_string(contact_id) + ", '" + kind + "', '" + at + "')");
  }

  std::map<std::string, std::int64_t> counts() {
    std::map<std::string, std::int64_t> rows;
    for (const char* table : kChildTables) rows[table] = count(table);
    return rows;
  }

  // Every row of the tables a merge changes, each value with its type.
  std::string rows_as_stored() {
    std::string text;
    for (const char* table : kChildTables) {
      std::string columns;
      SQLite::Statement names(side_, "SELECT name FROM pragma_table_info(?) ORDER BY cid");
      names.bind(1, table);
      while (names.executeStep()) {
        columns +=
            (columns.empty() ? "" : "||'|'||") + ("quote(" + names.getColumn(0).getString() + ")");
      }
      // Ordered by every column: not every table has an `id`.
      SQLite::Statement rows(side_, "SELECT " + columns + " FROM " + table + " ORDER BY 1");
      while (rows.executeStep())
        text += std::string(table) + ": " + rows.getColumn(0).getString() + "\n";
    }
    return text;
  }

  Practice practice_of(std::int64_t id) {
    for (const Practice& practice : ok(get_practices(*state_))) {
      if (practice.id == id) return practice;
    }
    ADD_FAILURE() << "no practice " << id;
    return {};
  }

  Contact contact_of(std::int64_t id) {
    for (const Contact& contact : ok(get_contacts(*state_))) {
      if (contact.id == id) return contact;
    }
    ADD_FAILURE() << "no contact " << id;
    return {};
  }
};

TEST_F(MergeCommands, APracticeMergeMovesEveryContactAndEntryAndTakesThePickedFields) {
  const auto before = counts();
  const std::int64_t history_of_moved =
      count("contact_history WHERE contact_id IN (SELECT id FROM contacts WHERE practice_id=" +
            std::to_string(alpha_pc_) + ")");

  ok(merge_practices(*state_, alpha_, {alpha_pc_}, {{"name", alpha_pc_}}));

  auto after = counts();
  EXPECT_EQ(after["practices"], before.at("practices") - 1);
  EXPECT_EQ(after["contacts"], before.at("contacts"));
  EXPECT_EQ(after["contact_history"], before.at("contact_history"));
  EXPECT_EQ(count("contacts WHERE practice_id=" + std::to_string(alpha_)), 3);
  EXPECT_EQ(count("contact_history WHERE contact_id IN (" + std::to_string(ann_pc_) + "," +
                  std::to_string(bo_) + ")"),
            history_of_moved);
  EXPECT_EQ(count("practices WHERE id=" + std::to_string(alpha_pc_)), 0);

  const Practice kept = practice_of(alpha_);
  EXPECT_EQ(kept.name, "Alpha Clinic, P.C.") << "the picked winner";
  EXPECT_EQ(kept.city, "Rye") << "the kept record's own value";
  EXPECT_EQ(kept.phone, "914-555-0100") << "the kept record had none: the first that has one";
  EXPECT_EQ(kept.veeva_id, "V-1");
  EXPECT_EQ(kept.notes, "Front desk: Jo\n\nParking behind") << "notes are joined, never dropped";
}

TEST_F(MergeCommands, AContactMergeMovesTheHistoryKeepsTheSentMarkAndTheLatestEmail) {
  const auto before = counts();
  const std::int64_t entries = count("contact_history WHERE contact_id IN (" +
                                     std::to_string(ann_) + "," + std::to_string(ann_pc_) + ")");

  ok(merge_contacts(*state_, ann_, {ann_pc_}, {{"practice_id", ann_pc_}}));

  auto after = counts();
  EXPECT_EQ(after["contacts"], before.at("contacts") - 1);
  EXPECT_EQ(after["contact_history"], before.at("contact_history"));
  EXPECT_EQ(count("contact_history WHERE contact_id=" + std::to_string(ann_)), entries);
  const Contact kept = contact_of(ann_);
  EXPECT_EQ(kept.first_name, "Ann");
  EXPECT_EQ(kept.email, "ann@alpha.test");
  EXPECT_EQ(kept.phone, "914-555-0101");
  EXPECT_EQ(kept.title, "MD");
  EXPECT_EQ(kept.practice_id, alpha_pc_) << "the picked winner";
  EXPECT_TRUE(kept.emailed) << "the other had the sent mark";
  EXPECT_EQ(kept.last_emailed_at, "2026-05-01T09:00:00Z");
  EXPECT_EQ(kept.notes, "Mornings\n\nPrefers e-mail");
}

TEST_F(MergeCommands, UndoingAMergePutsEveryRowBackAsItWas) {
  const std::string before = rows_as_stored();
  const ChangeDone practices_merge =
      ok(merge_practices(*state_, alpha_, {alpha_pc_}, {{"name", alpha_pc_}}));
  EXPECT_EQ(practices_merge.practices, 1);
  EXPECT_EQ(practices_merge.contacts, 2) << "the contacts that moved";
  const ChangeDone contacts_merge = ok(merge_contacts(*state_, ann_, {ann_pc_}, {}));
  ASSERT_NE(rows_as_stored(), before);

  ok(undo_change(*state_, contacts_merge.undo));
  ok(undo_change(*state_, practices_merge.undo));
  EXPECT_EQ(rows_as_stored(), before);
  for (const char* table : {"merge_moves", "merge_kept", "deleted_practices", "deleted_contacts",
                            "deleted_history", "changes"}) {
    EXPECT_EQ(count(table), 0) << table;
  }
  EXPECT_NE(
      error_of(undo_change(*state_, practices_merge.undo)).find("can no longer be taken back"),
      std::string::npos);
}

// The field log of the copy merged away joins the kept copy's: its visits and calls, its next
// steps (its open one only when the kept copy has none open) and its visit plan (only when
// the kept copy has none). What cannot join stays with it in the store; undo puts all back.
TEST_F(MergeCommands, APracticeMergeMovesTheFieldLogAndUndoPutsItBack) {
  Activity visit;
  visit.practice_id = alpha_pc_;
  visit.kind = "visit";
  visit.at = "2027-01-04T09:30";
  visit.outcome = "Seen";
  visit.contact_ids = {bo_};
  visit.next_step = PlannedStep{.due = "2027-01-11", .text = "Bring samples"};
  ok(log_activity(*state_, visit));
  ok(set_next_step(*state_, alpha_pc_, "2027-01-12", "Call back"));  // replaces the first
  ok(set_visit_interval(*state_, alpha_pc_, 4));
  ok(set_next_step(*state_, alpha_, "2027-01-20", "Send the brochure"));
  const auto at = [&](const char* table, std::int64_t practice) {
    return count(std::string(table) + " WHERE practice_id=" + std::to_string(practice));
  };
  const auto before = counts();
  const std::string rows_before = rows_as_stored();

  const ChangeDone merge = ok(merge_practices(*state_, alpha_, {alpha_pc_}, {}));
  EXPECT_EQ(merge.contacts, 2) << "the answer counts the contacts that moved";
  EXPECT_EQ(at("activities", alpha_), 1);
  EXPECT_EQ(at("next_steps", alpha_), 2) << "the kept one open, the replaced one";
  EXPECT_EQ(count("next_steps WHERE state='open' AND practice_id=" + std::to_string(alpha_)), 1);
  EXPECT_EQ(at("practice_plans", alpha_), 1);
  EXPECT_EQ(count("activity_contacts"), 1) << "Bo moved with the visit he was in";
  EXPECT_EQ(count("deleted_next_steps"), 1) << "the second open step went with its practice";
  std::map<std::string, std::int64_t> after = before;
  after["practices"] -= 1;
  after["next_steps"] -= 1;
  EXPECT_EQ(counts(), after);

  ok(undo_change(*state_, merge.undo));
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(rows_as_stored(), rows_before);
  EXPECT_EQ(count("merge_moves"), 0);
}

// The contact kept takes the other's places in activities, except in one it was in already;
// undo gives the other its places back.
TEST_F(MergeCommands, AContactMergeMovesItsPlacesInActivitiesAndUndoPutsThemBack) {
  const ChangeDone practices_merge = ok(merge_practices(*state_, alpha_, {alpha_pc_}, {}));
  Activity both;
  both.practice_id = alpha_;
  both.kind = "visit";
  both.at = "2027-01-04T09:30";
  both.outcome = "Seen";
  both.contact_ids = {ann_, ann_pc_};
  const std::int64_t together = ok(log_activity(*state_, both));
  Activity call = both;
  call.kind = "call";
  call.outcome = "Reached";
  call.contact_ids = {ann_pc_, bo_};
  const std::int64_t alone = ok(log_activity(*state_, call));
  const std::string before = rows_as_stored();
  const auto in = [&](std::int64_t activity, std::int64_t contact) {
    return count("activity_contacts WHERE activity_id=" + std::to_string(activity) +
                 " AND contact_id=" + std::to_string(contact));
  };

  const ChangeDone merge = ok(merge_contacts(*state_, ann_, {ann_pc_}, {}));
  EXPECT_EQ(in(alone, ann_), 1) << "the call Annie was in is Ann's now";
  EXPECT_EQ(in(together, ann_), 1);
  EXPECT_EQ(count("activity_contacts"), 3) << "the visit lists Ann once";
  EXPECT_EQ(count("deleted_activity_contacts"), 1) << "Annie's place in the visit is kept";

  ok(undo_change(*state_, merge.undo));
  EXPECT_EQ(rows_as_stored(), before);
  ok(undo_change(*state_, practices_merge.undo));
  EXPECT_EQ(count("merge_moves"), 0);
}

TEST_F(MergeCommands, ARecordMergedAwayIsListedAsDeletedAndComesBackWithWhatItHad) {
  const auto before = counts();
  const std::string bo_practice =
      text("SELECT practice_id FROM contacts WHERE id=" + std::to_string(bo_));
  ok(merge_practices(*state_, alpha_, {alpha_pc_}, {}));
  const std::vector<DeletedRecord> deleted = ok(get_deleted(*state_));
  ASSERT_EQ(deleted.size(), 1U);
  EXPECT_EQ(deleted[0].kind, "practice");
  EXPECT_EQ(deleted[0].id, alpha_pc_);
  EXPECT_EQ(deleted[0].name, "Alpha Clinic, P.C.");

  ok(restore_deleted(*state_, {alpha_pc_}, {}));
  EXPECT_EQ(counts(), before);
  EXPECT_EQ(text("SELECT practice_id FROM contacts WHERE id=" + std::to_string(bo_)), bo_practice)
      << "its contacts went back to it";
  EXPECT_EQ(count("contacts WHERE practice_id=" + std::to_string(alpha_)), 1);
  EXPECT_EQ(count("merge_moves"), 0);
}

TEST_F(MergeCommands, AMergeThatCannotBeDoneIsRefusedAndChangesNothing) {
  struct Refused {
    const char* label;
    std::int64_t keep;
    std::vector<std::int64_t> merged;
    std::vector<FieldWinner> winners;
    std::string error;
  };
  const std::string pc = std::to_string(alpha_pc_);
  const std::vector<Refused> refusals{
      {"NothingMerged", alpha_, {}, {}, "a group of duplicates needs at least two records"},
      {"KeptAmongMerged",
       alpha_,
       {alpha_},
       {},
       "the identifier " + std::to_string(alpha_) + " is named twice"},
      {"Missing",
       alpha_,
       {999},
       {},
       "no practice has the identifier 999; it may have been "
       "deleted"},
      {"UnknownField",
       alpha_,
       {alpha_pc_},
       {{"nmae", alpha_pc_}},
       "`nmae` is no field whose value a merge picks"},
      {"NotesArePickedByNone",
       alpha_,
       {alpha_pc_},
       {{"notes", alpha_pc_}},
       "`notes` is no field whose value a merge picks"},
      {"IdentifierIsPickedByNone",
       alpha_,
       {alpha_pc_},
       {{"id", alpha_pc_}},
       "`id` is no field whose value a merge picks"},
      {"FieldTwice",
       alpha_,
       {alpha_pc_},
       {{"name", alpha_pc_}, {"name", alpha_}},
       "the field `name` is picked twice"},
      {"WinnerOutsideTheGroup",
       alpha_,
       {alpha_pc_},
       {{"name", 999}},
       "the winner of `name`, 999, is not one of the records merged"},
  };
  const std::string before = rows_as_stored();
  for (const Refused& refused : refusals) {
    EXPECT_EQ(error_of(merge_practices(*state_, refused.keep, refused.merged, refused.winners)),
              refused.error)
        << refused.label;
  }
  EXPECT_EQ(error_of(merge_contacts(*state_, ann_, {alpha_pc_ + 1000}, {})),
            "no contact has the identifier " + std::to_string(alpha_pc_ + 1000) +
                "; it may have been deleted");
  EXPECT_EQ(error_of(merge_contacts(*state_, ann_, {ann_pc_}, {{"emailed", ann_}})),
            "`emailed` is no field whose value a merge picks");
  EXPECT_EQ(rows_as_stored(), before);
  EXPECT_EQ(count("changes"), 0);
}

TEST_F(MergeCommands, StatisticsAfterAMergeAreThoseOfAFileThatNeverHadTheDuplicate) {
  ok(merge_practices(*state_, alpha_, {alpha_pc_}, {}));
  ok(merge_contacts(*state_, ann_, {ann_pc_}, {}));

  testing::ScratchFolder folder;
  auto connection = testing::open_connection(folder.file("quorvel.db"));
  ASSERT_TRUE(init(connection));
  DbState never(std::move(connection));
  Practice alpha = practice_named("Alpha Clinic", "Dermatology");
  alpha.city = "Rye";
  const auto alpha_id = ok(upsert_practice(never, alpha));
  ok(upsert_practice(never, practice_named("North Clinic", "Family")));
  const auto ann = ok(upsert_contact(never, person(alpha_id, "Ann", "Lee", "ann@alpha.test")));
  ok(mark_emailed(never, ann, true));
  ok(upsert_contact(never, person(alpha_id, "Bo", "Chen", "bo@alpha.test")));

  EXPECT_EQ(ok(get_stats(*state_)), ok(get_stats(never)));
}

}  // namespace
}  // namespace quorvel
