#pragma once

#include <cstdint>

#include "result/result.hpp"

namespace quorvel {

// The answers for a write that names a record that is not there (deleted meanwhile, in
// another window of the page): said, so that the user does not take it as kept.
Error no_contact(std::int64_t id);
Error no_practice(std::int64_t id);

}  // namespace quorvel
