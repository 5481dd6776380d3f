/*
 * Runs a function on a new thread with a chosen stack size and blocks the caller until it returns.
 */
#include "host/gtk/stack_thread.hpp"

#include <pthread.h>

namespace quorvel {

namespace {

struct ThreadStart {
  const char* name;
  const std::function<void()>* work;
};

void* thread_main(void* data) {
  const auto& start = *static_cast<ThreadStart*>(data);
  pthread_setname_np(pthread_self(), start.name);
  (*start.work)();
  return nullptr;
}

}  // namespace

bool run_on_thread_with_stack(std::size_t stack_size, const char* name,
                              const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) {
    return false;
  }
  // Lives on the caller's stack and is read by the new thread, which the join below makes
  // possible.
  ThreadStart start{name, &work};
  pthread_t thread{};
  // A size the system refuses stops here, before any thread is created.
  const bool created = pthread_attr_setstacksize(&attributes, stack_size) == 0 &&
                       pthread_create(&thread, &attributes, thread_main, &start) == 0;
  pthread_attr_destroy(&attributes);
  if (created) {
    pthread_join(thread, nullptr);
  }
  return created;
}

}  // namespace quorvel
