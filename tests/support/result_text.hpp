#pragma once

#include <string>

#include "result/result.hpp"

namespace quorvel::testing {

// The message of a failed result, or "" for one that holds a value: compared in an
// assertion, a failure shows its message.
template <typename T>
std::string error_text(const Result<T>& result) {
  return result ? std::string() : result.error().message;
}

// A call's answer as one text: its JSON, or its error.
inline std::string text_of(const Result<std::string>& answer) {
  return answer ? *answer : answer.error().message;
}

}  // namespace quorvel::testing
