#include "bridge/bridge.hpp"

#include <exception>
#include <string>
#include <utility>

#include "bridge/call_arguments.hpp"
#include "bridge/call_table.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

void answer_call(std::string_view name, std::string_view args_json, CallContext context,
                 const Completion& done) {
  const CallRow* row = find_call(name);
  if (row == nullptr) {
    return done(Error{call_errors::not_found(name)});
  }
  // A command reads its own text only into a working database; without one its arguments are
  // read whole and it is answered as every command then is.
  if (row->run_with_text != nullptr && context.state != nullptr && !context.state->poisoned()) {
    return row->run_with_text(name, args_json, context, done);
  }
  Result<CallArguments> args = parse_arguments(name, args_json);
  if (!args) {
    return done(std::move(args).error());
  }
  if (row->unknown_keys == UnknownKeys::kRefused) {
    if (Result<Nothing> known = only_known_keys(name, *args, row->keys); !known) {
      return done(std::move(known).error());
    }
  }
  row->run(name, *args, context, done);
}

}  // namespace

Bridge::Bridge(HostServices& services) : services_(services) {}

// The pointer is stored without taking ownership, so the state must outlive the calls that use it.
void Bridge::set_state(DbState* state) { state_ = state; }

void Bridge::call(std::string_view name, std::string_view args_json, const Completion& done) {
  try {
    answer_call(name, args_json, {services_, imports_, state_}, done);
  } catch (const std::exception& error) {
    done(call_rows::unexpected_failure(name, error.what()));
  }
}

void Bridge::call_with_bytes(std::string_view name, std::string bytes, const Completion& done) {
  const CallRow* row = find_call(name);
  if (row == nullptr || row->run_with_bytes == nullptr) {
    return done(Error{call_errors::bytes_not_taken(name)});
  }
  CallContext context{services_, imports_, state_};
  try {
    row->run_with_bytes(name, std::move(bytes), context, done);
  } catch (const std::exception& error) {
    done(call_rows::unexpected_failure(name, error.what()));
  }
}

}  // namespace quorvel
