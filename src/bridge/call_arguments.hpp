#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "bridge/call_errors.hpp"

namespace quorvel {

// A call's argument object, or the refusal text when the text is no JSON object.
// Empty text stands for `{}`: calls without arguments may send nothing.
std::variant<nlohmann::json, std::string> parse_arguments(std::string_view call,
                                                          std::string_view text);

// Looks up `key` in the argument object and reads its value with `read` (one of the
// strict record readers). Either the value or the whole refusal text, which names
// the call and the key.
template <typename Read>
auto read_argument(std::string_view call, const nlohmann::json& args, std::string_view key,
                   Read read) -> decltype(read(args)) {
  // By index: the value type may itself be a string.
  using Result = decltype(read(args));
  const auto found = args.find(key);
  if (found == args.end()) {
    return Result(std::in_place_index<1>, call_errors::missing_key(call, key));
  }
  Result value = read(*found);
  if (value.index() == 1) {
    return Result(std::in_place_index<1>,
                  call_errors::invalid_value(call, key, std::get<1>(value)));
  }
  return value;
}

}  // namespace quorvel
