#pragma once

#include <nlohmann/json.hpp>

#include <string_view>

#include "bridge/call_errors.hpp"
#include "result/result.hpp"

namespace quorvel {

// A call's argument object, or the refusal text when the text is no JSON object.
// Empty text stands for `{}`: calls without arguments may send nothing.
Result<nlohmann::json> parse_arguments(std::string_view call, std::string_view text);

// Looks up `key` in the argument object and reads its value with `read` (one of the
// strict record readers). Either the value or the whole refusal text, which names
// the call and the key.
template <typename Read>
auto read_argument(std::string_view call, const nlohmann::json& args, std::string_view key,
                   Read read) -> decltype(read(args)) {
  const auto found = args.find(key);
  if (found == args.end()) {
    return Error{call_errors::missing_key(call, key)};
  }
  auto value = read(*found);
  if (!value) {
    return Error{call_errors::invalid_value(call, key, value.error().message)};
  }
  return value;
}

}  // namespace quorvel
