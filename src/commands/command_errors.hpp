#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "result/result.hpp"

namespace quorvel {

// The one answer for a command that names a record that is not there: `what` is "contact"
// or "practice".
inline Error no_record(std::string_view what, std::int64_t id) {
  return Error{"no " + std::string(what) + " has the identifier " + std::to_string(id) +
               "; it may have been deleted"};
}

}  // namespace quorvel
