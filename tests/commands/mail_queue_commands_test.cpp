#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

struct Letter {
  std::string name, state;
  bool operator==(const Letter&) const = default;
};

void PrintTo(const Letter& letter, std::ostream* out) {
  *out << letter.name << ":" << letter.state;
}

std::vector<Letter> letters_of(const MailQueue& queue) {
  std::vector<Letter> letters;
  for (const QueuedLetter& letter : queue.letters) letters.push_back({letter.name, letter.state});
  return letters;
}

std::vector<Letter> left_out_of(const MailQueue& queue) {
  std::vector<Letter> left;
  for (const LeftOutContact& contact : queue.left_out)
    left.push_back({contact.name, contact.reason});
  return left;
}

class MailQueueCommands : public CommandTest {
 protected:
  std::int64_t clinic_ = 0;

  void SetUp() override {
    clinic_ = ok(upsert_practice(*state_, practice_named("Alpha Clinic", "Pediatrician")));
  }

  std::int64_t add(const std::string& first_name, const std::string& email) {
    return ok(upsert_contact(*state_, person(clinic_, first_name, "Lee", email)));
  }

  // An e-mail `days` days ago in the contact's history.
  void emailed_days_ago(std::int64_t contact_id, int days, const char* kind = "emailed") {
    side_.exec("INSERT INTO contact_history (contact_id, kind, at) VALUES (" +
               std::to_string(contact_id) + ", '" + kind +
               "', strftime('%Y-%m-%dT%H:%M:%SZ', 'now', '-" + std::to_string(days) +
               " days', '+1 hour'))");
  }

  std::vector<std::int64_t> people(int count) {
    std::vector<std::int64_t> ids;
    for (int index = 0; index < count; ++index) {
      ids.push_back(add("P" + std::to_string(index), "p" + std::to_string(index) + "@x.test"));
    }
    return ids;
  }

  MailQueue start(const std::vector<std::int64_t>& ids) {
    return ok(start_mail_queue(*state_, ids, std::nullopt, false, 30));
  }

  MailQueue send(std::int64_t position, const std::string& subject = "Hello") {
    return ok(send_mail_queue_letter(*state_, position, "Pediatrician", "MD", subject));
  }

  // Every row the queue and the contacts keep, to show that a refused call changed nothing.
  std::string stored() {
    return text(
        "SELECT IFNULL((SELECT group_concat(position || '/' || IFNULL(template_id, '-') || '/' || "
        "IFNULL(subject, '-'), ';') FROM mail_queue), '') || '|' || IFNULL((SELECT "
        "group_concat(place || contact_id || name || state, ';') FROM mail_queue_letters), '') "
        "|| '|' || IFNULL((SELECT group_concat(place || contact_id || reason, ';') FROM "
        "mail_queue_left_out), '') || '|' || (SELECT COUNT(*) FROM contact_history) || '|' || "
        "(SELECT SUM(emailed) FROM contacts)");
  }
};

TEST_F(MailQueueCommands, StartingLeavesOutContactsWithoutAnAddressAndThoseEmailedRecently) {
  const auto ann = add("Ann", "ann@x.test");
  const auto blank = add("Bo", "");
  const auto spaces = add("Cy", " \t ");
  const auto recent = add("Di", "di@x.test");
  const auto marked = add("Ed", "ed@x.test");
  const auto due = add("Flo", "flo@x.test");
  emailed_days_ago(recent, 2);
  emailed_days_ago(marked, 1, "marked_sent");
  emailed_days_ago(due, 40);
  const std::vector<std::int64_t> shown{due, blank, recent, ann, spaces, marked};

  struct Case {
    const char* label;
    bool include_recent;
    std::int64_t days;
    std::vector<Letter> letters;
    std::vector<Letter> left_out;
  };
  const std::vector<Case> cases{
      {"within 30 days left out",
       false,
       30,
       {{"Flo Lee", "waiting"}, {"Ann Lee", "waiting"}},
       {{"Bo Lee", "no_address"},
        {"Di Lee", "recent"},
        {"Cy Lee", "no_address"},
        {"Ed Lee", "recent"}}},
      {"recent included when asked",
       true,
       30,
       {{"Flo Lee", "waiting"},
        {"Di Lee", "waiting"},
        {"Ann Lee", "waiting"},
        {"Ed Lee", "waiting"}},
       {{"Bo Lee", "no_address"}, {"Cy Lee", "no_address"}}},
      {"a window of one day keeps the one of two days ago",
       false,
       1,
       {{"Flo Lee", "waiting"}, {"Di Lee", "waiting"}, {"Ann Lee", "waiting"}},
       {{"Bo Lee", "no_address"}, {"Cy Lee", "no_address"}, {"Ed Lee", "recent"}}},
  };
  for (const Case& c : cases) {
    const MailQueue queue =
        ok(start_mail_queue(*state_, shown, std::nullopt, c.include_recent, c.days));
    EXPECT_EQ(queue.position, 0) << c.label;
    EXPECT_EQ(letters_of(queue), c.letters) << c.label;
    EXPECT_EQ(left_out_of(queue), c.left_out) << c.label;
    ASSERT_TRUE(queue.contact.has_value()) << c.label;
    EXPECT_EQ(queue.contact->id, due) << c.label << ": the first letter's contact, as listed";
    EXPECT_EQ(queue.contact->practice_name, "Alpha Clinic") << c.label;
    EXPECT_TRUE(queue.contact->last_emailed_at.has_value()) << c.label;
    ok(discard_mail_queue(*state_));
  }
}

TEST_F(MailQueueCommands, ARefusedStartSaysWhyAndChangesNothing) {
  const auto ann = add("Ann", "ann@x.test");
  const auto bo = add("Bo", "");
  const auto recent = add("Cy", "cy@x.test");
  emailed_days_ago(recent, 3);
  const std::string before = stored();

  struct Case {
    const char* label;
    std::vector<std::int64_t> ids;
    std::optional<std::int64_t> template_id;
    std::int64_t days;
    std::string error;
  };
  const std::vector<Case> cases{
      {"nobody left",
       {bo, recent},
       std::nullopt,
       30,
       "none of these contacts is left to e-mail: 1 without an address, 1 e-mailed within the "
       "last 30 days"},
      {"no contacts",
       {},
       std::nullopt,
       30,
       "none of these contacts is left to e-mail: 0 without an address"},
      {"unknown contact",
       {ann, 9999},
       std::nullopt,
       30,
       "no contact has the identifier 9999; it may have been deleted"},
      {"unknown template",
       {ann},
       9999,
       30,
       "no template has the identifier 9999; it may have been deleted"},
      {"negative window",
       {ann},
       std::nullopt,
       -1,
       "the follow-up days must be a whole number from 0 to 3650"},
      {"window past ten years",
       {ann},
       std::nullopt,
       3651,
       "the follow-up days must be a whole number from 0 to 3650"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of(start_mail_queue(*state_, c.ids, c.template_id, false, c.days)), c.error)
        << c.label;
    EXPECT_EQ(stored(), before) << c.label;
  }

  start({ann});
  const std::string open = stored();
  EXPECT_EQ(error_of(start_mail_queue(*state_, {ann}, std::nullopt, false, 30)),
            "a mail queue is already open: continue it or discard it first");
  EXPECT_EQ(stored(), open);
}

TEST_F(MailQueueCommands, ASendRecordsTheEmailMarksTheLetterAndMovesOnInOneStep) {
  const auto ids = people(2);
  start(ids);
  const MailQueue after = send(0, "Hello P0");
  EXPECT_EQ(after.position, 1);
  EXPECT_EQ(letters_of(after), (std::vector<Letter>{{"P0 Lee", "sent"}, {"P1 Lee", "waiting"}}));
  EXPECT_EQ(count("contact_history WHERE contact_id=" + std::to_string(ids[0]) +
                  " AND kind='emailed' AND template_category='Pediatrician' AND "
                  "template_title='MD' AND subject='Hello P0'"),
            1);
  EXPECT_EQ(count("contacts WHERE emailed=1"), 1);

  // The history refuses the entry: neither the mark, the letter nor the position moves.
  side_.exec(
      "CREATE TRIGGER no_entries BEFORE INSERT ON contact_history BEGIN SELECT RAISE(ABORT, "
      "'the history is full'); END;");
  const std::string before = stored();
  EXPECT_EQ(error_of(send_mail_queue_letter(*state_, 1, "", "", "S")), "the history is full");
  EXPECT_EQ(stored(), before);
  side_.exec("DROP TRIGGER no_entries");
  EXPECT_EQ(send(1).position, 2);
}

TEST_F(MailQueueCommands, AStepForALetterTheQueueHasMovedPastIsRefusedAndTakenOnce) {
  const auto ids = people(3);
  start(ids);
  send(0);
  const std::string before = stored();
  const std::string moved_on =
      "the mail queue is at letter 2, not 1: it has moved on since this letter was shown";
  EXPECT_EQ(error_of(send_mail_queue_letter(*state_, 0, "", "", "again")), moved_on);
  EXPECT_EQ(error_of(advance_mail_queue(*state_, 0, "skip")), moved_on);
  EXPECT_EQ(error_of(set_mail_queue_text(*state_, 0, std::nullopt, "S", "B")), moved_on);
  EXPECT_EQ(error_of(advance_mail_queue(*state_, 1, "forward")),
            "the step must be \"skip\" or \"back\", not \"forward\"");
  EXPECT_EQ(stored(), before);

  ok(discard_mail_queue(*state_));
  EXPECT_EQ(error_of(send_mail_queue_letter(*state_, 1, "", "", "S")),
            "no mail queue is open; it may have been finished or discarded meanwhile");
  EXPECT_EQ(count("mail_queue_letters"), 0);
}

TEST_F(MailQueueCommands, SkipBackAndTheEndOfTheRun) {
  const auto ids = people(3);
  start(ids);
  EXPECT_EQ(error_of(advance_mail_queue(*state_, 0, "back")), "there is no letter before this one");
  send(0);
  EXPECT_EQ(ok(advance_mail_queue(*state_, 1, "back")).position, 0);
  // Going past a letter already sent leaves it sent.
  MailQueue queue = ok(advance_mail_queue(*state_, 0, "skip"));
  EXPECT_EQ(queue.position, 1);
  queue = ok(advance_mail_queue(*state_, 1, "skip"));
  queue = send(2);
  EXPECT_EQ(queue.position, 3);
  EXPECT_EQ(letters_of(queue),
            (std::vector<Letter>{{"P0 Lee", "sent"}, {"P1 Lee", "skipped"}, {"P2 Lee", "sent"}}));
  EXPECT_EQ(error_of(send_mail_queue_letter(*state_, 3, "", "", "S")),
            "the mail queue is through: there is no letter left to send");
  EXPECT_EQ(error_of(advance_mail_queue(*state_, 3, "skip")),
            "the mail queue is through: there is no letter left to skip");
  // The finished run stays, for its summary, until it is discarded.
  EXPECT_EQ(ok(get_mail_queue(*state_))->position, 3);
  ok(discard_mail_queue(*state_));
  EXPECT_FALSE(ok(get_mail_queue(*state_)).has_value());
  EXPECT_EQ(count("mail_queue") + count("mail_queue_letters") + count("mail_queue_left_out"), 0);
  ok(discard_mail_queue(*state_));  // nothing to discard is no error
}

TEST_F(MailQueueCommands, AfterARestartAtEveryPositionTheQueueIsAsItWas) {
  constexpr int kLetters = 4;
  for (int steps = 0; steps <= kLetters; ++steps) {
    ok(discard_mail_queue(*state_));
    const auto ids = people(kLetters);
    start(ids);
    if (steps > 0) {
      ok(set_mail_queue_text(*state_, 0, std::nullopt, "Hi {{first_name}}", "Body"));
    }
    for (int step = 0; step < steps; ++step) {
      if (step % 2 == 0) {
        send(step);
      } else {
        ok(advance_mail_queue(*state_, step, "skip"));
      }
    }
    const std::optional<MailQueue> before = ok(get_mail_queue(*state_));
    reopen();
    const std::optional<MailQueue> after = ok(get_mail_queue(*state_));
    ASSERT_TRUE(after.has_value()) << steps;
    EXPECT_EQ(after, before) << steps;
    EXPECT_EQ(after->position, steps);
    EXPECT_EQ(after->subject,
              steps > 0 ? std::optional<std::string>("Hi {{first_name}}") : std::nullopt);
    if (steps < kLetters) {
      // The run goes on from there after the restart.
      EXPECT_EQ(send(steps).position, steps + 1) << steps;
    }
  }
}

TEST_F(MailQueueCommands, AContactDeletedWhileQueuedIsSkippedUnderTheNameItHad) {
  const auto ids = people(4);
  start(ids);
  ok(delete_contact(*state_, ids[1]));
  ok(delete_contact(*state_, ids[3]));
  // The next letter's contact is gone: the send moves past it.
  MailQueue queue = send(0);
  EXPECT_EQ(queue.position, 2);
  EXPECT_EQ(letters_of(queue), (std::vector<Letter>{{"P0 Lee", "sent"},
                                                    {"P1 Lee", "deleted"},
                                                    {"P2 Lee", "waiting"},
                                                    {"P3 Lee", "deleted"}}));
  EXPECT_EQ(queue.contact->id, ids[2]);

  // The shown letter's contact goes before it is sent: nothing is recorded for it.
  ok(delete_contact(*state_, ids[2]));
  queue = send(2);
  EXPECT_EQ(queue.position, 4);
  EXPECT_FALSE(queue.contact.has_value()) << "the run is through";
  EXPECT_EQ(queue.letters[2].state, "deleted");
  EXPECT_EQ(count("contact_history WHERE kind='emailed'"), 1);
  // Back passes over the letters whose contact is gone.
  EXPECT_EQ(ok(advance_mail_queue(*state_, 4, "back")).position, 0);
}

TEST_F(MailQueueCommands, AReadMovesPastTheShownLettersContactWhenItWasDeleted) {
  const auto ids = people(2);
  start(ids);
  ok(delete_contact(*state_, ids[0]));
  const std::optional<MailQueue> queue = ok(get_mail_queue(*state_));
  ASSERT_TRUE(queue.has_value());
  EXPECT_EQ(queue->position, 1);
  EXPECT_EQ(queue->letters[0].state, "deleted");
}

TEST_F(MailQueueCommands, TheTextForTheRestIsKeptWithItsTemplate) {
  const auto ids = people(2);
  const auto template_id = ok(get_templates(*state_)).front().id;
  start(ids);
  const MailQueue queue = ok(set_mail_queue_text(*state_, 0, template_id, "S {{name}}", "B"));
  EXPECT_EQ(queue.template_id, template_id);
  EXPECT_EQ(queue.subject, "S {{name}}");
  EXPECT_EQ(queue.body, "B");
  EXPECT_EQ(error_of(set_mail_queue_text(*state_, 0, 9999, "S", "B")),
            "no template has the identifier 9999; it may have been deleted");
}

}  // namespace
}  // namespace quorvel
