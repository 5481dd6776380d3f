/*
 * Routes each of the page's calls and reports its outcome through `done`. Names with the host
 * prefix go to the host services, which may complete later; other names run as commands and are
 * answered before call returns. Exceptions caught on the way become error answers that name the
 * command.
 */
#include "bridge/bridge.hpp"

#include <exception>
#include <string>
#include <utility>

#include "bridge/call_arguments.hpp"
#include "bridge/call_errors.hpp"
#include "bridge/command_table.hpp"
#include "bridge/host_calls.hpp"

namespace quorvel {

namespace {

CallResult run_named_command(std::string_view name, std::string_view args_json, DbState* state) {
  const CommandEntry* command = find_command(name);
  if (command == nullptr) {
    return Error{call_errors::not_found(name)};
  }
  // The name is looked up first, so an unknown command is reported as not found even before
  // set_state has been called.
  if (state == nullptr) {
    return Error{call_errors::state_missing(name)};
  }
  Result<CallArguments> args = parse_arguments(name, args_json);
  if (!args) {
    return std::move(args).error();
  }
  return command->run(name, *state, *args);
}

Error unexpected_failure(std::string_view name, std::string_view what) {
  return {"command `" + std::string(name) + "` failed: " + std::string(what)};
}

CallResult answer_command(std::string_view name, std::string_view args_json, DbState* state) {
  try {
    return run_named_command(name, args_json, state);
  } catch (const std::exception& error) {
    return unexpected_failure(name, error.what());
  }
}

}  // namespace

Bridge::Bridge(HostServices& services) : services_(services) {}

// The pointer is stored without taking ownership, so the state must outlive the calls that use it.
void Bridge::set_state(DbState* state) { state_ = state; }

void Bridge::call(std::string_view name, std::string_view args_json, const Completion& done) {
  if (name.starts_with(kHostCallPrefix)) {
    try {
      // The catch covers what is thrown before this returns; work that finishes later reports
      // through `done` itself.
      call_host_service(name, args_json, {services_, previews_, state_}, done);
    } catch (const std::exception& error) {
      done(unexpected_failure(name, error.what()));
    }
    return;
  }
  // answer_command does its own catching, so `done` runs outside that try block and an exception
  // from it does not lead to a second answer.
  done(answer_command(name, args_json, state_));
}

void Bridge::call_with_bytes(std::string_view name, std::string bytes, const Completion& done) {
  try {
    call_host_service_with_bytes(name, std::move(bytes), {services_, previews_, state_}, done);
  } catch (const std::exception& error) {
    done(unexpected_failure(name, error.what()));
  }
}

}  // namespace quorvel
