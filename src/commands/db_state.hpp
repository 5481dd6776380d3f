#pragma once

#include <SQLiteCpp/Database.h>

#include <mutex>

#include "commands/command_result.hpp"

namespace quorvel {

inline constexpr const char* kPoisonedLockMessage = "poisoned lock: another task failed inside";

// The one connection of the process behind a lock that remembers an abnormal end.
class DbState {
 public:
  explicit DbState(SQLite::Database connection);
  DbState(const DbState&) = delete;
  DbState& operator=(const DbState&) = delete;

  // Runs `work(connection)` with the lock held for the whole run and returns its
  // CommandResult<T>. A poisoned lock answers kPoisonedLockMessage without calling
  // `work`; a database exception becomes its error text; any other exception
  // poisons the lock for the rest of the run and is answered as an error.
  template <typename T, typename Work>
  CommandResult<T> run(Work&& work);

  [[nodiscard]] bool poisoned() const;

 private:
  SQLite::Database connection_;
  std::mutex mutex_;
  bool poisoned_ = false;
};

}  // namespace quorvel
