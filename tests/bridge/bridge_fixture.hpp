#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bridge/bridge.hpp"
#include "lib/startup.hpp"
#include "tests/bridge/recording_services.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel::testing {

// A bridge over a real database file in a scratch folder, with recording host services.
class BridgeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Result<std::unique_ptr<DbState>> opened = open_database_file(folder.path() / "quorvel.db");
    ASSERT_TRUE(opened.has_value()) << opened.error().message;
    state = std::move(*opened);
    bridge.set_state(state.get());
  }

  // Calls and checks that the answer comes exactly once, before the call returns.
  CallResult call(std::string_view name, std::string_view args) {
    std::vector<CallResult> answers;
    bridge.call(name, args, [&](CallResult answer) { answers.push_back(std::move(answer)); });
    EXPECT_EQ(answers.size(), 1U) << name << " " << args;
    return answers.empty() ? Error{"no answer"} : std::move(answers.front());
  }

  // The same for a call that takes a file's bytes as they are.
  CallResult call_with_bytes(std::string_view name, std::string bytes) {
    std::vector<CallResult> answers;
    bridge.call_with_bytes(name, std::move(bytes),
                           [&](CallResult answer) { answers.push_back(std::move(answer)); });
    EXPECT_EQ(answers.size(), 1U) << name;
    return answers.empty() ? Error{"no answer"} : std::move(answers.front());
  }

  ScratchFolder folder;
  std::unique_ptr<DbState> state;
  RecordingServices services;
  Bridge bridge{services};
};

}  // namespace quorvel::testing
