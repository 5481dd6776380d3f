#pragma once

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

}  // namespace quorvel
