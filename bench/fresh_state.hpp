#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <utility>

#include "commands/db_state.hpp"
#include "lib/startup.hpp"
#include "result/result.hpp"

// What the import and export benchmarks set up with.
namespace quorvel::bench {

// A call's value; a failure ends the benchmark.
template <typename T>
T must(Result<T> result) {
  if (!result) throw std::runtime_error(result.error().message);
  return *std::move(result);
}

// A database newly made at `file`, whatever an earlier run left there.
inline std::unique_ptr<DbState> open_fresh(const std::filesystem::path& file) {
  std::filesystem::remove(file);
  std::filesystem::remove(file.string() + "-wal");
  std::filesystem::remove(file.string() + "-shm");
  return must(open_database_file(file));
}

}  // namespace quorvel::bench
