#pragma once

#include <string>
#include <string_view>

namespace quorvel::devhost {

// 32 hexadecimal digits from the system's random source, new for every run.
std::string new_access_token();

// Compares in time that does not depend on where the texts differ.
bool token_matches(std::string_view expected, std::string_view given);

}  // namespace quorvel::devhost
