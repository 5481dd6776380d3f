#include "bridge/call_arguments.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace quorvel {

Result<Nothing> check_argument_root(std::string_view call, const JsonValue* root) {
  if (root == nullptr) {
    return Error{call_errors::unreadable_arguments(call, "not valid JSON")};
  }
  if (!root->is_object()) {
    return Error{call_errors::unreadable_arguments(
        call, std::string("expected a JSON object, got ") + json_type_name(*root))};
  }
  return Nothing{};
}

Result<CallArguments> parse_arguments(std::string_view call, std::string_view text) {
  std::optional<JsonDocument> document = JsonDocument::parse(argument_text(text));
  const std::optional<JsonValue> root =
      document ? std::optional<JsonValue>(document->root()) : std::nullopt;
  if (Result<Nothing> checked = check_argument_root(call, root ? &*root : nullptr); !checked) {
    return std::move(checked).error();
  }
  return CallArguments(*std::move(document));
}

Result<Nothing> only_known_keys(std::string_view call, const CallArguments& args,
                                std::span<const std::string_view> known) {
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
    return Error{call_errors::invalid_value(call, *unknown, "this call takes no such argument")};
  }
  return Nothing{};
}

}  // namespace quorvel
