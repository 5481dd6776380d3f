#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/result_text.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::testing {

// A file's whole content.
inline std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The sample workbook of tests/fixtures, which the import tests use too.
inline std::string sample_workbook_bytes() {
  return file_bytes(QUORVEL_FIXTURES_DIR "/sample-workbook.xlsx");
}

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
