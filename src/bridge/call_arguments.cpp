#include "bridge/call_arguments.hpp"

namespace quorvel {

Result<nlohmann::json> parse_arguments(std::string_view call, std::string_view text) {
  if (text.empty()) {
    return nlohmann::json::object();
  }
  nlohmann::json args = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (args.is_discarded()) {
    return Error{call_errors::unreadable_arguments(call, "not valid JSON")};
  }
  if (!args.is_object()) {
    return Error{call_errors::unreadable_arguments(
        call, std::string("expected a JSON object, got ") + args.type_name())};
  }
  return args;
}

}  // namespace quorvel
