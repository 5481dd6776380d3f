#pragma once

#include <new>
#include <string>

#include "result/result.hpp"
#include "xlsx/errors.hpp"

namespace quorvel::xlsx {

// Runs a whole file's reading and turns its failure into the one error of the call: a
// WorkbookError's text, or `out_of_memory` when memory ran out.
template <typename Read>
Result<Nothing> read_result(const Read& read, const char* out_of_memory) {
  try {
    read();
    return Nothing{};
  } catch (const WorkbookError& error) {
    return Error{error.what()};
  } catch (const std::bad_alloc&) {
    return Error{out_of_memory};
  }
}

}  // namespace quorvel::xlsx
