#pragma once

#include <cstdint>
#include <string>

namespace quorvel {

void append_json_number(std::string& out, std::int64_t value);

// The shortest decimal form that reads back as the same double: 5551234567 stays
// 5551234567 and 0.1 stays 0.1. `value` must be finite.
void append_json_number(std::string& out, double value);

}  // namespace quorvel
