#include "bridge/bridge.hpp"

#include <exception>
#include <string>
#include <variant>

#include "bridge/call_arguments.hpp"
#include "bridge/call_errors.hpp"
#include "bridge/command_table.hpp"
#include "bridge/host_calls.hpp"

namespace quorvel {

namespace {

Outcome run_named_command(std::string_view name, std::string_view args_json, DbState* state) {
  const CommandEntry* command = find_command(name);
  if (command == nullptr) {
    return {false, call_errors::not_found(name)};
  }
  if (state == nullptr) {
    return {false, call_errors::state_missing(name)};
  }
  auto args = parse_arguments(name, args_json);
  if (auto* refusal = std::get_if<std::string>(&args)) {
    return {false, std::move(*refusal)};
  }
  return command->run(name, *state, std::get<nlohmann::json>(args));
}

Outcome unexpected_failure(std::string_view name, std::string_view what) {
  return {false, "command `" + std::string(name) + "` failed: " + std::string(what)};
}

}  // namespace

Bridge::Bridge(HostServices& services) : services_(services) {}

void Bridge::set_state(DbState* state) { state_ = state; }

void Bridge::call(std::string_view name, std::string_view args_json, const Completion& done) {
  if (name.starts_with(kHostCallPrefix)) {
    try {
      call_host_service(name, args_json, services_, done);
    } catch (const std::exception& error) {
      done(unexpected_failure(name, error.what()));
    }
    return;
  }
  Outcome outcome;
  try {
    outcome = run_named_command(name, args_json, state_);
  } catch (const std::exception& error) {
    outcome = unexpected_failure(name, error.what());
  }
  done(std::move(outcome));
}

}  // namespace quorvel
