#pragma once

#include <functional>

#include "result/result.hpp"

namespace quorvel {

// The answer of a call whose work runs off the main thread (reading a file, writing a
// backup): `work` may touch nothing the main thread uses. When `then` is given it runs on the
// main thread with what the work made, and its value is the answer (the import session keeps
// a preview that way); otherwise the work's value is.
template <typename Made, typename Answer = Made>
struct Background {
  std::function<Result<Made>()> work;
  std::function<Result<Answer>(Made)> then = {};
};

}  // namespace quorvel
