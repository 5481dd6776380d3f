#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

// What an entry tells, without its identifier and time.
struct Told {
  std::int64_t contact_id;
  // The order of these members matters, because history_of, marked and the expected lists fill
  // them by position.
  std::string kind, template_category, template_title, subject, note;
  // Lets EXPECT_EQ compare whole vectors of entries, order included.
  bool operator==(const Told&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as Told. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(const Told& told, std::ostream* out) {
  *out << told.contact_id << ":" << told.kind << "[" << told.template_category << "|"
       << told.template_title << "|" << told.subject << "|" << told.note << "]";
}

class HistoryCommands : public CommandTest {
 protected:
  std::int64_t north_ = 0;
  std::int64_t south_ = 0;

  void SetUp() override {
    north_ = ok(upsert_practice(*state_, practice_named("North Clinic", "Pediatrician")));
    south_ = ok(upsert_practice(*state_, practice_named("South Clinic", "Family")));
  }

  // Stores a contact with an empty last name and returns its id. Passing "" as the email gives a
  // contact without an address, which mark_practice_emailed skips when it marks.
  std::int64_t add(std::int64_t practice_id, const std::string& name, const std::string& email) {
    return ok(upsert_contact(*state_, person(practice_id, name, "", email)));
  }

  // Keeps the order in which the command returns the entries, so the expected lists are written
  // newest first.
  std::vector<Told> history_of(std::int64_t contact_id) {
    std::vector<Told> told;
    for (const HistoryEntry& entry : ok(get_contact_history(*state_, contact_id))) {
      told.push_back({entry.contact_id, entry.kind, entry.template_category, entry.template_title,
                      entry.subject, entry.note});
    }
    return told;
  }

  std::int64_t emailed_of(std::int64_t id) {
    return side_.execAndGet("SELECT emailed FROM contacts WHERE id=" + std::to_string(id))
        .getInt64();
  }

  // Writes an entry at a chosen time, as if it had been recorded then.
  void entry_at(std::int64_t contact_id, const std::string& kind, const std::string& at) {
    // Names just three columns, and the rest take their defaults. The values are pasted into the
    // SQL, so they must not contain a single quote.
    side_.exec("INSERT INTO contact_history (contact_id, kind, at) VALUES (" +
               std::to_string(contact_id) + ", '" + kind + "', '" + at + "')");
  }

  // Looks the contact up in the flat list and in the practice tree, and expects both to agree. An
  // empty result means either that there is no e-mail date or that the contact was in neither
  // list, so callers pass a contact that is stored.
  std::optional<std::string> listed_last_emailed(std::int64_t contact_id) {
    std::optional<std::string> from_list;
    for (const Contact& contact : ok(get_contacts(*state_))) {
      if (contact.id == contact_id) from_list = contact.last_emailed_at;
    }
    std::optional<std::string> from_tree;
    for (const PracticeWithContacts& entry : ok(get_practices_with_contacts(*state_))) {
      for (const Contact& contact : entry.contacts) {
        if (contact.id == contact_id) from_tree = contact.last_emailed_at;
      }
    }
    EXPECT_EQ(from_list, from_tree) << "both lists carry the same last e-mail";
    return from_list;
  }
};

// The entry expected after a change of mark: the kind tells the direction, and the texts stay
// empty.
Told marked(std::int64_t contact_id, bool sent) {
  return {contact_id, sent ? "marked_sent" : "marked_unsent", "", "", "", ""};
}

TEST_F(HistoryCommands, AMarkIsRecordedOnlyWhenItChanges) {
  const auto ann = add(north_, "Ann", "a@x");
  ok(mark_emailed(*state_, ann, true));
  ok(mark_emailed(*state_, ann, true));
  ok(mark_emailed(*state_, ann, false));
  ok(mark_emailed(*state_, ann, false));
  // Four calls but two changes: the repeated true and the repeated false add nothing. Both entries
  // may fall in the same second, so the newest-first order cannot rest on the time alone.
  EXPECT_EQ(history_of(ann), (std::vector<Told>{marked(ann, false), marked(ann, true)}));

  // A stored flag of 2 is sent already.
  side_.exec("UPDATE contacts SET emailed=2 WHERE id=" + std::to_string(ann));
  ok(mark_emailed(*state_, ann, true));
  // Still two entries: going from 2 to true is no change, because any non-zero flag counts as
  // sent.
  EXPECT_EQ(history_of(ann).size(), 2U);
  // Nothing to mark: nothing recorded, no error.
  EXPECT_TRUE(mark_emailed(*state_, 4242, true).has_value());
  EXPECT_EQ(count("contact_history"), 2);
}

TEST_F(HistoryCommands, MarkAllRecordsOneEntryForEachContactWhoseMarkChanged) {
  const auto sent_already = add(north_, "Ann", "a@x");
  const auto unsent = add(north_, "Bob", "b@x");
  const auto without_address = add(north_, "Cat", "");
  const auto elsewhere = add(south_, "Dan", "d@x");
  ok(mark_emailed(*state_, sent_already, true));
  // Removes the entry written while preparing Ann, so the counts below cover just the
  // practice-wide calls.
  side_.exec("DELETE FROM contact_history");

  ok(mark_practice_emailed(*state_, north_, true));
  // Ann was marked before the call, so her mark does not change and she gets no entry. Bob is the
  // one contact here that does.
  EXPECT_EQ(history_of(sent_already), std::vector<Told>{});
  EXPECT_EQ(history_of(unsent), std::vector<Told>{marked(unsent, true)});
  EXPECT_EQ(history_of(without_address), std::vector<Told>{});
  EXPECT_EQ(history_of(elsewhere), std::vector<Told>{});

  // Now both Ann and Bob go from sent to unsent, which adds two entries to Bob's first one and
  // makes three in all.
  ok(mark_practice_emailed(*state_, north_, false));
  EXPECT_EQ(history_of(sent_already), std::vector<Told>{marked(sent_already, false)});
  EXPECT_EQ(history_of(unsent), (std::vector<Told>{marked(unsent, false), marked(unsent, true)}));
  EXPECT_EQ(count("contact_history"), 3);
}

TEST_F(HistoryCommands, EachKindOfEntryKeepsItsOwnFields) {
  const auto ann = add(north_, "Ann", "a@x");
  // Sets the mark too, but writes one "emailed" entry and no separate "marked_sent". The mark is
  // therefore set when the next line clears it, and that clearing is recorded.
  ok(record_email_sent(*state_, ann, "Pediatrician", "MD", "Nutrition update"));
  ok(mark_emailed(*state_, ann, false));
  const auto note = ok(add_contact_note(*state_, ann, "Left samples with the front desk"));

  const auto entries = ok(get_contact_history(*state_, ann));
  ASSERT_EQ(entries.size(), 3U);
  // add_contact_note returns the id of the new entry, which is also the newest.
  EXPECT_EQ(entries[0].id, note);
  const std::vector<Told> newest_first{
      {ann, "note", "", "", "", "Left samples with the front desk"},
      marked(ann, false),
      {ann, "emailed", "Pediatrician", "MD", "Nutrition update", ""},
  };
  EXPECT_EQ(history_of(ann), newest_first);
  for (const HistoryEntry& entry : entries) {
    // UTC in ISO 8601, e.g. 2024-03-12T09:30:00Z.
    EXPECT_EQ(entry.at.size(), 20U) << entry.at;
    // Index 10 follows the ten characters of the date. With 'T', eight characters of time and 'Z'
    // that makes 10 + 1 + 8 + 1 = 20.
    EXPECT_EQ(entry.at[10], 'T') << entry.at;
    EXPECT_EQ(entry.at.back(), 'Z') << entry.at;
  }
  // A contact that does not exist has an empty history, which is not an error.
  EXPECT_EQ(ok(get_contact_history(*state_, 4242)).size(), 0U);
}

TEST_F(HistoryCommands, SendingMarksTheContactAndRecordsTheEmailTogether) {
  const auto ann = add(north_, "Ann", "a@x");
  ok(record_email_sent(*state_, ann, "", "", "No template"));
  EXPECT_EQ(emailed_of(ann), 1);
  // A second letter to a contact already marked is still a letter.
  ok(record_email_sent(*state_, ann, "Pediatrician", "MD", "Again"));
  EXPECT_EQ(history_of(ann).size(), 2U);
  // A contact that is gone gets nothing, and the answer says so, as for a note.
  EXPECT_EQ(error_of(record_email_sent(*state_, 4242, "", "", "x")),
            "no contact has the identifier 4242; it may have been deleted");
  EXPECT_EQ(count("contact_history"), 2);
}

// RAISE(ABORT) undoes just the statement that failed and leaves earlier ones in the same
// transaction standing. The mark therefore returns to its old value only if the command rolls its
// whole transaction back. The text in the trigger becomes the error text.
constexpr const char* kRefuseEntries =
    "CREATE TRIGGER refuse_entries BEFORE INSERT ON contact_history "
    "BEGIN SELECT RAISE(ABORT, 'history is full'); END;";

TEST_F(HistoryCommands, SendingThatCannotBeRecordedLeavesTheMarkAsItWas) {
  const auto ann = add(north_, "Ann", "a@x");
  // Taken before the trigger exists, and compared after it has been dropped again.
  const std::string before = snapshot(side_);
  // A stored trigger, so that the commands' own connection meets it: the entry fails after
  // the mark was set.
  side_.exec(kRefuseEntries);
  EXPECT_EQ(error_of(record_email_sent(*state_, ann, "Pediatrician", "MD", "Hello")),
            "history is full");
  side_.exec("DROP TRIGGER refuse_entries");
  EXPECT_EQ(emailed_of(ann), 0) << "the mark went back with the entry";
  EXPECT_EQ(snapshot(side_), before);

  // The same holds for a mark whose entry cannot be written.
  side_.exec(kRefuseEntries);
  EXPECT_EQ(error_of(mark_emailed(*state_, ann, true)), "history is full");
  side_.exec("DROP TRIGGER refuse_entries");
  EXPECT_EQ(snapshot(side_), before);
  // Both refusals were database errors, so the state stays usable.
  EXPECT_FALSE(state_->poisoned());
}

TEST_F(HistoryCommands, LastEmailedFollowsTheLatestEmailOrSentMark) {
  const auto ann = add(north_, "Ann", "a@x");
  const auto bob = add(south_, "Bob", "b@x");
  EXPECT_EQ(listed_last_emailed(ann), std::nullopt);

  entry_at(ann, "emailed", "2024-01-05T10:00:00Z");
  EXPECT_EQ(listed_last_emailed(ann), "2024-01-05T10:00:00Z");
  // A mark set by hand dates an e-mail just as a real send does.
  entry_at(ann, "marked_sent", "2024-02-01T08:00:00Z");
  EXPECT_EQ(listed_last_emailed(ann), "2024-02-01T08:00:00Z");
  // Notes and unmarkings do not date an e-mail; an older e-mail added later does not either.
  entry_at(ann, "note", "2024-03-01T08:00:00Z");
  entry_at(ann, "marked_unsent", "2024-03-02T08:00:00Z");
  // Added last but with the oldest time, so picking the newest row instead of the latest time
  // would give the wrong date here.
  entry_at(ann, "emailed", "2023-12-01T08:00:00Z");
  EXPECT_EQ(listed_last_emailed(ann), "2024-02-01T08:00:00Z");
  // Ann's entries must not show up as a date for Bob.
  EXPECT_EQ(listed_last_emailed(bob), std::nullopt);

  ok(record_email_sent(*state_, ann, "", "", "Now"));
  const auto latest = listed_last_emailed(ann);
  ASSERT_TRUE(latest.has_value());
  // Times in this fixed-width form sort as text in the same order as in time, so a plain string
  // comparison will do.
  EXPECT_GT(*latest, "2024-02-01T08:00:00Z");
  EXPECT_EQ(*latest, ok(get_contact_history(*state_, ann)).front().at);
}

TEST_F(HistoryCommands, HistoryOutlivesItsTemplateButGoesWithItsContact) {
  // A fresh database already holds templates, so the test can use the first one.
  const auto templates = ok(get_templates(*state_));
  ASSERT_FALSE(templates.empty());
  // Refers to the local list and not to the table, so it can still be compared after the template
  // has been deleted.
  const Template& used = templates.front();
  const auto ann = add(north_, "Ann", "a@x");
  const auto bob = add(north_, "Bob", "b@x");
  const auto dan = add(south_, "Dan", "d@x");
  for (const auto id : {ann, bob, dan}) {
    ok(record_email_sent(*state_, id, used.category, used.title, "Hello"));
    ok(add_contact_note(*state_, id, "Called"));
  }

  ok(delete_template(*state_, *used.id));
  const auto kept = ok(get_contact_history(*state_, ann));
  ASSERT_EQ(kept.size(), 2U);
  // Index 0 is the note and index 1 the e-mail. Its category and title survive because the entry
  // carries its own copy of the texts.
  EXPECT_EQ(kept[1].template_category, used.category);
  EXPECT_EQ(kept[1].template_title, used.title);

  ok(delete_contact(*state_, ann));
  EXPECT_EQ(count("contact_history WHERE contact_id=" + std::to_string(ann)), 0);
  // Bob is still stored at this point, so his history has to go by way of his contact, which goes
  // with the practice.
  ok(delete_practice(*state_, north_));
  // Counts rows in the table itself, so entries left behind without a contact would be seen.
  EXPECT_EQ(count("contact_history WHERE contact_id=" + std::to_string(bob)), 0);
  EXPECT_EQ(history_of(dan).size(), 2U) << "another practice's history stays";
}

TEST_F(HistoryCommands, ANoteNeedsTextAndAStoredContact) {
  const auto ann = add(north_, "Ann", "a@x");
  // Nothing a reader would see: white space, NUL and other controls, zero-width characters.
  for (const std::string& blank :
       {std::string(), std::string("   "), std::string("\n\t "), std::string(1, '\0'),
        std::string("\0\x01 \x7F", 4), std::string("\u200B\u00A0\u2060\uFEFF\u3000")}) {
    EXPECT_EQ(error_of(add_contact_note(*state_, ann, blank)), "a note needs some text");
  }
  EXPECT_EQ(error_of(add_contact_note(*state_, 4242, "Lost?")),
            "no contact has the identifier 4242; it may have been deleted");
  EXPECT_EQ(count("contact_history"), 0);
  // Kept as typed, line breaks and all.
  ok(add_contact_note(*state_, ann, "  Two\nlines "));
  EXPECT_EQ(history_of(ann).front().note, "  Two\nlines ");
}

TEST_F(HistoryCommands, ANoteCanBeChangedAndDeletedAndTheHistorySaysSo) {
  const auto ann = add(north_, "Ann", "a@x");
  const auto note = ok(add_contact_note(*state_, ann, "Left samples"));
  ok(mark_emailed(*state_, ann, true));
  side_.exec("UPDATE contact_history SET at='2026-12-01T09:00:00Z'");

  ok(edit_contact_note(*state_, note, "Left samples and a brochure"));
  auto entries = ok(get_contact_history(*state_, ann));
  ASSERT_EQ(entries.size(), 2U);
  const HistoryEntry& edited = entries.back();
  EXPECT_EQ(edited.id, note);
  EXPECT_EQ(edited.note, "Left samples and a brochure");
  EXPECT_EQ(edited.at, "2026-12-01T09:00:00Z");  // it keeps its place in the history
  EXPECT_NE(edited.edited_at, "");
  EXPECT_EQ(edited.deleted_at, "");

  ok(delete_contact_note(*state_, note));
  entries = ok(get_contact_history(*state_, ann));
  ASSERT_EQ(entries.size(), 2U);
  EXPECT_NE(entries.back().deleted_at, "");
  // Kept, so that a deletion can be told and undone.
  EXPECT_EQ(entries.back().note, "Left samples and a brochure");
}

TEST_F(HistoryCommands, OnlyAStoredNoteThatIsNotDeletedCanBeChangedAndNothingElseChanges) {
  const auto ann = add(north_, "Ann", "a@x");
  ok(mark_emailed(*state_, ann, true));
  const auto mark = ok(get_contact_history(*state_, ann)).front().id.value();
  const auto note = ok(add_contact_note(*state_, ann, "Keep"));
  const auto gone = ok(add_contact_note(*state_, ann, "Gone"));
  ok(delete_contact_note(*state_, gone));
  const std::string before = snapshot(side_);

  for (const std::int64_t id : {mark, gone, std::int64_t{4242}}) {
    const std::string refusal =
        "no note has the identifier " + std::to_string(id) + "; it may have been deleted";
    EXPECT_EQ(error_of(edit_contact_note(*state_, id, "x")), refusal);
    EXPECT_EQ(error_of(delete_contact_note(*state_, id)), refusal);
  }
  EXPECT_EQ(error_of(edit_contact_note(*state_, note, " \n\u200B")), "a note needs some text");
  EXPECT_EQ(snapshot(side_), before);
}

}  // namespace
}  // namespace quorvel
