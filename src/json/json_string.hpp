#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvel {

// Appends the characters of a JSON string for `text`, without its quotes. The quote, the
// backslash and control characters are escaped; well-formed UTF-8 is copied as it is and
// every byte that starts no well-formed sequence becomes U+FFFD, so the answer is valid
// JSON whatever a database or a file holds.
void append_json_string_content(std::string& out, std::string_view text);

// The same, between quotes.
void append_json_string(std::string& out, std::string_view text);

// How many bytes append_json_string writes for `text`.
[[nodiscard]] std::size_t json_string_bytes(std::string_view text);

}  // namespace quorvel
