#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "json/json_document.hpp"
#include "result/call_errors.hpp"
#include "result/result.hpp"

namespace quorvel {

// A call's argument object, read from the text the page sent. Its values are views into it
// and stay valid as long as it does.
class CallArguments {
 public:
  explicit CallArguments(JsonDocument document) : document_(std::move(document)) {}

  [[nodiscard]] simdjson::dom::object object() const {
    return document_.root().get_object().value_unsafe();
  }

  // The value under `key`; when the key is given more than once, the last one.
  [[nodiscard]] std::optional<JsonValue> find(std::string_view key) const {
    return find_key(object(), key);
  }

 private:
  JsonDocument document_;  // its root is an object
};

// A call's argument object, or the refusal text when the text is no JSON object.
Result<CallArguments> parse_arguments(std::string_view call, std::string_view text);

// The text a call's arguments are read from: empty text stands for `{}`, since calls without
// arguments may send nothing.
inline std::string_view argument_text(std::string_view text) { return text.empty() ? "{}" : text; }

// The refusal of arguments whose root (null for a text that is no JSON) is no object.
Result<Nothing> check_argument_root(std::string_view call, const JsonValue* root);

// Looks up `key` in the argument object and reads its value with `read` (one of the
// strict record readers). Either the value or the whole refusal text, which names
// the call and the key.
template <typename Read>
auto read_argument(std::string_view call, const CallArguments& args, std::string_view key,
                   Read read) -> decltype(read(std::declval<const JsonValue&>())) {
  const std::optional<JsonValue> found = args.find(key);
  if (!found) {
    return Error{call_errors::missing_key(call, key)};
  }
  auto value = read(*found);
  if (!value) {
    return Error{call_errors::invalid_value(call, key, value.error().message)};
  }
  return value;
}

// The refusal for a key the call does not take, or nothing when every key is in `known`.
Result<Nothing> only_known_keys(std::string_view call, const CallArguments& args,
                                std::span<const std::string_view> known);

}  // namespace quorvel
