#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/result_text.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::testing {

// The answer of a read that must succeed, parsed.
inline nlohmann::json read_ok(const std::string& bytes) {
  const Result<std::string> result = read_workbook(bytes);
  EXPECT_TRUE(result.has_value()) << result.error().message;
  return result ? nlohmann::json::parse(*result) : nlohmann::json();
}

// The error of a read that must fail as a whole.
inline std::string read_error(const std::string& bytes) {
  const Result<std::string> result = read_workbook(bytes);
  EXPECT_FALSE(result.has_value()) << result->substr(0, 500);
  return error_text(result);
}

}  // namespace quorvel::testing
