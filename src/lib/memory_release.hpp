#pragma once

#include <cstddef>
#include <string>

#include "result/result.hpp"

namespace quorvel {

// An answer this large leaves behind freed pages worth handing back to the system: the
// allocator keeps what a list of many thousand records needed, long after it is sent.
inline constexpr std::size_t kLargeAnswerBytes = std::size_t{1} << 20;

[[nodiscard]] inline bool is_large_answer(const Result<std::string>& result) {
  return result && result->size() >= kLargeAnswerBytes;
}

// Hands the pages the allocator holds free, in every thread's arena, back to the system.
void give_back_freed_memory();

// The allocator's pools (arenas) a process may have. Left to itself it gives threads up to
// eight per core, and each keeps what one large call freed: the dev host's connection threads
// grew to 1.1 GiB after 150 previews of one 2 MB file, 80 MiB with two pools. Calls run one at
// a time, so two pools cost them nothing.
inline constexpr int kMemoryPools = 2;

// Limits the allocator to kMemoryPools; called first thing in each host's main.
void share_memory_pools();

}  // namespace quorvel
