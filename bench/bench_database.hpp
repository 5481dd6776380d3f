#pragma once

#include <SQLiteCpp/Database.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "commands/db_state.hpp"
#include "result/result.hpp"

// The database files the command benchmarks measure on.
namespace quorvel::bench {

// A file opened and initialised as at start.
SQLite::Database open_initialised(const std::string& file);

// The sample of bench_data.hpp imported into a new file at `file`.
std::unique_ptr<DbState> loaded_state(const std::string& file);

// A command's value; a failure ends the benchmark's set-up.
template <typename T>
const T& checked(const Result<T>& result) {
  if (!result) {
    throw std::runtime_error("command failed: " + result.error().message);
  }
  return *result;
}

}  // namespace quorvel::bench
