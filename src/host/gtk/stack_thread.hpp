#pragma once

#include <cstddef>
#include <functional>

namespace quorvel {

inline constexpr std::size_t kContextStackSize = std::size_t{8} * 1024 * 1024;

// Runs `work` on a new thread named `name` with a stack of `stack_size` bytes and waits
// for it to finish. Returns false, without running `work`, when no such thread can be
// created.
bool run_on_thread_with_stack(std::size_t stack_size, const char* name,
                              const std::function<void()>& work);

}  // namespace quorvel
