#include "bridge/host_call_context.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "bridge/call_errors.hpp"

namespace quorvel {

Result<Nothing> only_known_keys(std::string_view name, const CallArguments& args,
                                std::initializer_list<std::string_view> known) {
  // Of several unknown keys the first in key order is named, whatever order the page wrote
  // them in, so the same arguments always get the same refusal.
  std::optional<std::string_view> unknown;
  for (const simdjson::dom::key_value_pair field : args.object()) {
    if (std::find(known.begin(), known.end(), field.key) == known.end() &&
        (!unknown || field.key < *unknown)) {
      unknown = field.key;
    }
  }
  if (unknown) {
    return Error{call_errors::invalid_value(name, *unknown, "this call takes no such argument")};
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
