#pragma once

#include <initializer_list>
#include <string_view>

#include "bridge/bridge.hpp"
#include "bridge/call_arguments.hpp"
#include "bridge/sheet_previews.hpp"
#include "result/result.hpp"

namespace quorvel {

// What a host call may use: the front door's services, the import's kept preview and, once
// start-up has opened it, the database.
struct HostCallContext {
  HostServices& services;
  SheetPreviews& previews;
  DbState* state;
};

// One host call's handler: its arguments are a parsed JSON object; it answers through `done`.
using HostCallHandler = void (*)(std::string_view name, const CallArguments& args,
                                 HostCallContext& context, const Completion& done);

// The refusal for a key the call does not take, or nothing when every key is in `known`.
Result<Nothing> only_known_keys(std::string_view name, const CallArguments& args,
                                std::initializer_list<std::string_view> known);

// The database for a call that needs it, or the refusal that names the call.
Result<DbState*> state_for(std::string_view name, const HostCallContext& context);

}  // namespace quorvel
