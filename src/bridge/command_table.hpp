#pragma once

#include <string_view>

#include "bridge/bridge.hpp"
#include "bridge/call_arguments.hpp"
#include "commands/db_state.hpp"

namespace quorvel {

// One of the commands: its exact name and how a call of it runs, from the
// decoding of its arguments to the JSON text of its answer.
struct CommandEntry {
  std::string_view name;
  CallResult (*run)(std::string_view name, DbState& state, const CallArguments& args);
};

// The entry whose name equals `name` exactly (case-sensitive), or null.
const CommandEntry* find_command(std::string_view name);

}  // namespace quorvel
