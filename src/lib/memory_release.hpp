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

// A block this large gets a mapping of its own, handed back whole when it is freed. Left to
// itself the allocator raises this bound to the largest block freed so far (up to 32 MiB),
// and the limit at which a pool hands back its free top with it: after one large file a
// pool kept the next calls' freed buffers, and the dev host grew from 16 to 29 MiB over 50
// workbook reads where the first read left it at 16.
inline constexpr std::size_t kOwnMappingBytes = kLargeAnswerBytes;

// Limits the allocator to kMemoryPools and gives blocks of kOwnMappingBytes and more their own
// mappings; called first thing in each host's main.
void share_memory_pools();

}  // namespace quorvel
