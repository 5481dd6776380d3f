#pragma once

#include <string_view>

#include "bridge/call_rows.hpp"

namespace quorvel {

// The row of the call named exactly `name` (case-sensitive), or null: the page may call
// nothing else.
const CallRow* find_call(std::string_view name);

}  // namespace quorvel
