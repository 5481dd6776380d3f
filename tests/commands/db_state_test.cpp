/*
 * Checks how DbState::run turns a failing callback into an error result. A database exception
 * comes back as its own message and leaves the state usable. Anything else that is thrown poisons
 * the state, after which each command in the shared list must answer with kPoisonedLockMessage.
 * The same list is run once more against dropped tables, to show that the commands pass on the
 * database's message.
 */
#include "commands/db_state.hpp"

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

using LockState = CommandTest;

// Every command, each reduced to its error text (or "<succeeded>").
std::vector<std::function<std::string(DbState&)>> all_commands() {
  // The arguments need no matching rows, since both tests that use this list expect each call to
  // fail. A new command is covered by those tests once it is added here.
  return {
      [](DbState& s) { return error_of(get_practices(s)); },
      [](DbState& s) { return error_of(upsert_practice(s, Practice{})); },
      [](DbState& s) { return error_of(delete_practice(s, 1)); },
      [](DbState& s) { return error_of(get_practices_with_contacts(s)); },
      [](DbState& s) { return error_of(get_contacts(s)); },
      [](DbState& s) { return error_of(upsert_contact(s, Contact{})); },
      [](DbState& s) { return error_of(delete_contact(s, 1)); },
      [](DbState& s) { return error_of(mark_emailed(s, 1, true)); },
      [](DbState& s) { return error_of(mark_practice_emailed(s, 1, true)); },
      [](DbState& s) { return error_of(import_contacts(s, {PracticeWithContacts{}})); },
      [](DbState& s) { return error_of(get_stats(s)); },
      [](DbState& s) { return error_of(get_templates(s)); },
      [](DbState& s) { return error_of(upsert_template(s, Template{})); },
      [](DbState& s) { return error_of(delete_template(s, 1)); },
  };
}

TEST_F(LockState, DatabaseErrorsAreAnsweredWithoutPoisoning) {
  const auto result = state_->run<int>([](SQLite::Database& connection) -> int {
    connection.exec("INSERT INTO no_such_table VALUES (1)");
    return 0;
  });
  EXPECT_EQ(error_of(result), "no such table: no_such_table");
  EXPECT_FALSE(state_->poisoned());
  // A second run on the same state still reaches its callback, so the error left nothing locked.
  EXPECT_EQ(ok(state_->run<int>([](SQLite::Database&) { return 7; })), 7);
}

TEST_F(LockState, AnyOtherFailurePoisonsEveryLaterCommandWithoutTouchingTheFile) {
  ok(upsert_practice(*state_, testing::practice_named("Kept")));
  // std::out_of_range is a standard exception but not a database one. Its what() text is kept
  // after the "internal failure: " prefix.
  const auto failed =
      state_->run<int>([](SQLite::Database&) -> int { throw std::out_of_range("vector index"); });
  EXPECT_EQ(error_of(failed), "internal failure: vector index");
  EXPECT_TRUE(state_->poisoned());

  // Taken after the failure, so the comparison at the end covers just the refused commands.
  const std::string before = snapshot(side_);
  for (const auto& command : all_commands()) {
    EXPECT_EQ(command(*state_), kPoisonedLockMessage);
  }
  // The error text alone would not show whether the callback had run first. The flag proves that
  // run refuses before calling it.
  bool called = false;
  EXPECT_EQ(error_of(state_->run<int>([&](SQLite::Database&) {
              called = true;
              return 0;
            })),
            kPoisonedLockMessage);
  EXPECT_FALSE(called);
  EXPECT_EQ(snapshot(side_), before);
}

TEST_F(LockState, AFailureThatIsNotAnExceptionObjectPoisonsToo) {
  // A thrown int has no what() text, so the message is the bare prefix without a colon.
  const auto failed = state_->run<int>([](SQLite::Database&) -> int { throw 42; });
  EXPECT_EQ(error_of(failed), "internal failure");
  EXPECT_EQ(error_of(get_stats(*state_)), kPoisonedLockMessage);
}

TEST_F(LockState, EveryCommandReportsTheDatabasesOwnMessage) {
  // The tables are dropped through the side connection, after the commands' own connection was
  // opened. That one has to notice the new schema and report it.
  side_.exec("DROP TABLE contacts; DROP TABLE practices; DROP TABLE templates;");
  for (const auto& command : all_commands()) {
    // rfind with position 0 can match only at the start, so this is a "starts with" test. The
    // table name after the prefix differs between commands.
    EXPECT_EQ(command(*state_).rfind("no such table: ", 0), 0U);
  }
  EXPECT_FALSE(state_->poisoned());
}

}  // namespace
}  // namespace quorvel
