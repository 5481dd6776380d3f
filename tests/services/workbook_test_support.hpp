#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "services/workbook_reader.hpp"

namespace quorvel::testing {

// The answer of a read that must succeed, parsed.
inline nlohmann::json read_ok(const std::string& bytes) {
  const WorkbookReadResult result = read_workbook(bytes);
  EXPECT_TRUE(result.ok) << result.text;
  return result.ok ? nlohmann::json::parse(result.text) : nlohmann::json();
}

// The error of a read that must fail as a whole.
inline std::string read_error(const std::string& bytes) {
  const WorkbookReadResult result = read_workbook(bytes);
  EXPECT_FALSE(result.ok) << result.text.substr(0, 500);
  return result.ok ? std::string() : result.text;
}

}  // namespace quorvel::testing
