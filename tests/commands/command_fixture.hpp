#pragma once

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "commands/db_state.hpp"
#include "records/contact.hpp"
#include "records/practice.hpp"
#include "result/result.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel::testing {

// A database file in a scratch folder, opened and initialised as at start-up, plus a
// second connection to arrange and inspect rows behind the commands' back.
class CommandTest : public ::testing::Test {
 protected:
  CommandTest();

  ScratchFolder folder_;
  std::string file_;
  std::unique_ptr<DbState> state_;
  SQLite::Database side_;

  // Closes the commands' connection and opens the file again, as a restart of the program does.
  void reopen();

  std::int64_t count(const std::string& table_and_condition);
  std::string text(const std::string& query);
};

// The value of a command that must succeed (a failure is reported and yields T{}).
template <typename T>
T ok(Result<T> result) {
  if (!result) {
    ADD_FAILURE() << "command failed: " << result.error().message;
    return T{};
  }
  return *std::move(result);
}

template <typename T>
std::string error_of(const Result<T>& result) {
  return result ? "<succeeded>" : result.error().message;
}

Practice practice_named(const std::string& name, const std::string& category = "");
Contact person(std::int64_t practice_id, const std::string& first_name,
               const std::string& last_name, const std::string& email = "");

}  // namespace quorvel::testing

// Every command test names these without their namespace.
namespace quorvel {
using testing::CommandTest;
using testing::error_of;
using testing::ok;
using testing::person;
using testing::practice_named;
using testing::snapshot;
}  // namespace quorvel
