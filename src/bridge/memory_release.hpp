#pragma once

#include <cstddef>

#include "bridge/bridge.hpp"

namespace quorvel {

// An answer this large leaves behind freed pages worth handing back to the system: the
// allocator keeps what a list of many thousand records needed, long after it is sent.
inline constexpr std::size_t kLargeAnswerBytes = std::size_t{1} << 20;

[[nodiscard]] inline bool is_large_answer(const CallResult& result) {
  return result && result->size() >= kLargeAnswerBytes;
}

// Hands the pages the allocator holds free, in every thread's arena, back to the system.
void give_back_freed_memory();

}  // namespace quorvel
