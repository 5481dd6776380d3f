#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

using SenderProfileCommands = CommandTest;

TEST_F(SenderProfileCommands, ThereIsNoneUntilItIsFirstSavedEvenEmpty) {
  EXPECT_EQ(ok(get_sender_profile(*state_)), std::nullopt);
  ok(save_sender_profile(*state_, SenderProfile{}));
  EXPECT_EQ(ok(get_sender_profile(*state_)), SenderProfile{});
}

TEST_F(SenderProfileCommands, ASaveReplacesTheWholeProfileAndKeepsTextExactly) {
  ok(save_sender_profile(*state_, {"Ann Lee", "Acme Pharma", "+1 555 0100", "First"}));
  const SenderProfile second{"Zoë Ångström", "", "", "Best,\r\n\tZoë \"Z\" {{my_name}}\n"};
  ok(save_sender_profile(*state_, second));
  EXPECT_EQ(ok(get_sender_profile(*state_)), second);
  EXPECT_EQ(count("sender_profile"), 1);
}

TEST_F(SenderProfileCommands, ASecondRowCannotBeWrittenBehindTheCommandsBack) {
  ok(save_sender_profile(*state_, {"Ann", "", "", ""}));
  EXPECT_THROW(side_.exec("INSERT INTO sender_profile (id, name) VALUES (2, 'Bo')"),
               SQLite::Exception);
  EXPECT_EQ(ok(get_sender_profile(*state_))->name, "Ann");
}

}  // namespace
}  // namespace quorvel
