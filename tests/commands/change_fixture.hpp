#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/commands/command_fixture.hpp"

namespace quorvel::testing {

// Two practices with contacts and history, their times set apart from the clock so that a
// record made afresh instead of put back would show, and a fixed clock for the changes.
class ChangeTest : public CommandTest {
 protected:
  ChangeTest();

  // Every column of every row of the live tables whose identifier is at most what the
  // arranged records reached: records written later are left out.
  std::string live_rows();
  // Every row of the store and of the journal of changes.
  std::string kept_rows();

  void set_clock(std::chrono::system_clock::time_point when);

  std::chrono::system_clock::time_point start_;
  std::int64_t north_ = 0;  // Ann (sent, with history) and Bo
  std::int64_t south_ = 0;  // Cy
  std::int64_t ann_ = 0;
  std::int64_t bo_ = 0;
  std::int64_t cy_ = 0;

 private:
  std::int64_t last_practice_ = 0;
  std::int64_t last_contact_ = 0;
  std::int64_t last_entry_ = 0;
  std::string rows(const std::string& query);
};

}  // namespace quorvel::testing

namespace quorvel {
using testing::ChangeTest;
}  // namespace quorvel
