#include "bridge/host_call_context.hpp"

#include <algorithm>
#include <string>

#include "bridge/call_errors.hpp"

namespace quorvel {

Result<Nothing> only_known_keys(std::string_view name, const nlohmann::json& args,
                                std::initializer_list<std::string_view> known) {
  for (const auto& [key, value] : args.items()) {
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      return Error{call_errors::invalid_value(name, key, "this call takes no such argument")};
    }
  }
  return Nothing{};
}

Result<DbState*> state_for(std::string_view name, const HostCallContext& context) {
  if (context.state == nullptr) {
    return Error{call_errors::state_missing(name)};
  }
  return context.state;
}

}  // namespace quorvel
