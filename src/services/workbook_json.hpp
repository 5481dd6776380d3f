#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// A JSON string for `text`. Bytes that are not valid UTF-8 become U+FFFD, so the answer is
// always valid JSON whatever a file holds.
void append_json_string(std::string& out, std::string_view text);

// The shortest decimal form that reads back as the same double: 5551234567 stays
// 5551234567 and 0.1 stays 0.1. `value` must be finite.
void append_json_number(std::string& out, double value);

}  // namespace quorvel
