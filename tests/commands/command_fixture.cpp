#include "tests/commands/command_fixture.hpp"

#include "db/init.hpp"

namespace quorvel::testing {
namespace {

std::unique_ptr<DbState> open_state(const std::string& file) {
  auto connection = open_connection(file);
  // A failed init is recorded as a test failure, yet the state is still built, so the fixture's
  // constructor can finish.
  if (Result<Nothing> initialised = init(connection); !initialised) {
    ADD_FAILURE() << "init failed: " << initialised.error().message;
  }
  return std::make_unique<DbState>(std::move(connection));
}

}  // namespace

// Members initialise in their declared order: the folder must exist before the file is named, and
// the side connection opens after init has run.
CommandTest::CommandTest()
    : file_(folder_.file("quorvel.db")), state_(open_state(file_)), side_(open_connection(file_)) {}

void CommandTest::reopen() {
  state_.reset();
  state_ = open_state(file_);
}

std::int64_t CommandTest::count(const std::string& table_and_condition) {
  return side_.execAndGet("SELECT COUNT(*) FROM " + table_and_condition).getInt64();
}

std::string CommandTest::text(const std::string& query) {
  return side_.execAndGet(query).getString();
}

Practice practice_named(const std::string& name, const std::string& category) {
  Practice practice;
  practice.name = name;
  practice.category = category;
  return practice;
}

Contact person(std::int64_t practice_id, const std::string& first_name,
               const std::string& last_name, const std::string& email) {
  Contact contact;
  contact.practice_id = practice_id;
  contact.first_name = first_name;
  contact.last_name = last_name;
  contact.email = email;
  return contact;
}

}  // namespace quorvel::testing
