#include "lib/memory_release.hpp"

#include <malloc.h>

namespace quorvel {

void give_back_freed_memory() { malloc_trim(0); }

void share_memory_pools() {
  mallopt(M_ARENA_MAX, kMemoryPools);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingBytes));
}

}  // namespace quorvel
