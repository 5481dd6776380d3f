/*
 * Turns a call's argument text into CallArguments and lets only a JSON object through, which is
 * what allows CallArguments::object to read the root with value_unsafe.
 */
#include "bridge/call_arguments.hpp"

#include <string>

namespace quorvel {

Result<CallArguments> parse_arguments(std::string_view call, std::string_view text) {
  std::optional<JsonDocument> document = JsonDocument::parse(text.empty() ? "{}" : text);
  if (!document) {
    return Error{call_errors::unreadable_arguments(call, "not valid JSON")};
  }
  // Valid JSON is not enough: an array such as [1] parses but is refused here.
  if (!document->root().is_object()) {
    return Error{call_errors::unreadable_arguments(
        call, std::string("expected a JSON object, got ") + json_type_name(document->root()))};
  }
  return CallArguments(*std::move(document));
}

}  // namespace quorvel
