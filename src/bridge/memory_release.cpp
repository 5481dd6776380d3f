/*
 * Returns free heap memory through glibc's malloc_trim, keeping no extra padding.
 */
#include "bridge/memory_release.hpp"

#include <malloc.h>

namespace quorvel {

void give_back_freed_memory() { malloc_trim(0); }

}  // namespace quorvel
