#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>

#include <atomic>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "result/result.hpp"

namespace quorvel {

inline constexpr const char* kPoisonedLockMessage = "poisoned lock: another task failed inside";

// The one connection of the process behind a lock that remembers an abnormal end.
class DbState {
 public:
  explicit DbState(SQLite::Database connection);
  DbState(const DbState&) = delete;
  DbState& operator=(const DbState&) = delete;

  // Runs `work(connection)`, which returns the command's T, with the lock held for
  // the whole run. A poisoned lock answers kPoisonedLockMessage without calling
  // `work`; a database exception becomes its error text; any other exception
  // poisons the lock for the rest of the run and is answered as an error.
  template <typename T, typename Work>
  Result<T> run(Work&& work);

  [[nodiscard]] bool poisoned() const;

  // The file the connection is open on, where the backups and exports find it.
  [[nodiscard]] const std::filesystem::path& database_file() const { return database_file_; }

  // The clock that dates the changes that can be taken back and expires the deleted records;
  // a test sets a fixed one.
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  void set_clock(Clock clock) { clock_ = std::move(clock); }
  [[nodiscard]] std::chrono::system_clock::time_point now() const { return clock_(); }

 private:
  SQLite::Database connection_;
  std::filesystem::path database_file_;
  Clock clock_ = [] { return std::chrono::system_clock::now(); };
  std::mutex mutex_;
  std::atomic<bool> poisoned_{false};
};

template <typename T, typename Work>
Result<T> DbState::run(Work&& work) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (poisoned_) {
    return Error{kPoisonedLockMessage};
  }
  try {
    return Result<T>(std::forward<Work>(work)(connection_));
  } catch (const SQLite::Exception& error) {
    return Error{error.what()};
  } catch (const std::exception& error) {
    poisoned_ = true;
    return Error{std::string("internal failure: ") + error.what()};
  } catch (...) {
    poisoned_ = true;
    return Error{"internal failure"};
  }
}

}  // namespace quorvel
