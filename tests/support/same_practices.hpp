#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "result/result.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "sheets/sheet.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::testing {

using SheetsReader =
    std::function<Result<Nothing>(std::string_view, const std::function<void(Sheet)>&)>;

// The bytes of a file of tests/fixtures (the program's QUORVEL_FIXTURES_DIR).
inline std::string fixture_bytes(const std::string& directory, const std::string& name) {
  std::ifstream file(directory + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Expects `read` to read `bytes`, a file another program saved from the workbook `workbook`,
// to the same sheets of the same practices as the workbook reader reads the workbook.
inline void expect_same_practices(const SheetsReader& read, const std::string& bytes,
                                  const std::string& workbook) {
  std::vector<SheetRead> from_file;
  const Result<Nothing> file_read =
      read(bytes, [&](const Sheet& sheet) { from_file.push_back(read_sheet(sheet)); });
  ASSERT_TRUE(file_read.has_value()) << file_read.error().message;
  std::vector<SheetRead> from_workbook;
  ASSERT_TRUE(read_workbook_sheets(
      workbook, [&](const Sheet& sheet) { from_workbook.push_back(read_sheet(sheet)); }));
  ASSERT_EQ(from_file.size(), from_workbook.size());
  for (std::size_t index = 0; index < from_file.size(); ++index) {
    EXPECT_EQ(from_file[index].name, from_workbook[index].name);
    EXPECT_FALSE(from_file[index].practices.empty()) << from_file[index].name;
    EXPECT_EQ(from_file[index].practices, from_workbook[index].practices) << from_file[index].name;
  }
}

}  // namespace quorvel::testing
