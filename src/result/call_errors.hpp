#pragma once

#include <string>
#include <string_view>

// The bridge's own refusal texts. Each names the call and, where there is one, the
// argument key, so a failure in the page's console says what to fix.
namespace quorvel::call_errors {

[[nodiscard]] std::string not_found(std::string_view name);
[[nodiscard]] std::string state_missing(std::string_view command);
[[nodiscard]] std::string unreadable_arguments(std::string_view name, std::string_view reason);
[[nodiscard]] std::string missing_key(std::string_view name, std::string_view key);
[[nodiscard]] std::string invalid_value(std::string_view name, std::string_view key,
                                        std::string_view reason);
// A call handed a file's bytes that takes JSON arguments only (or does not exist).
[[nodiscard]] std::string bytes_not_taken(std::string_view name);
// A URL that passed the check but that the system could not open; `reason` is the
// system's description. Both hosts word it this way.
[[nodiscard]] std::string open_failed(std::string_view reason);

}  // namespace quorvel::call_errors
