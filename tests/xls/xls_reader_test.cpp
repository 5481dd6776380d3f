#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sheet_import/sheet_reading.hpp"
#include "xls/xls_reader.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {
namespace {

std::string fixture(const char* name) {
  std::ifstream file(std::string(QUORVEL_FIXTURES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(XlsReader, AFileLibreOfficeSavedReadsToTheSamePracticesAsTheWorkbook) {
  // sample-workbook.xls was saved by LibreOffice Calc (soffice --headless --convert-to xls)
  // from sample-workbook.xlsx.
  const std::string xls = fixture("sample-workbook.xls");
  ASSERT_TRUE(looks_like_xls(xls));
  std::vector<SheetRead> from_xls;
  const Result<Nothing> read =
      read_xls_sheets(xls, [&](const Sheet& sheet) { from_xls.push_back(read_sheet(sheet)); });
  ASSERT_TRUE(read.has_value()) << read.error().message;
  std::vector<SheetRead> from_xlsx;
  ASSERT_TRUE(read_workbook_sheets(fixture("sample-workbook.xlsx"), [&](const Sheet& sheet) {
    from_xlsx.push_back(read_sheet(sheet));
  }));
  ASSERT_EQ(from_xls.size(), from_xlsx.size());
  for (std::size_t index = 0; index < from_xls.size(); ++index) {
    EXPECT_EQ(from_xls[index].name, from_xlsx[index].name);
    EXPECT_FALSE(from_xls[index].practices.empty()) << from_xls[index].name;
    EXPECT_EQ(from_xls[index].practices, from_xlsx[index].practices) << from_xls[index].name;
  }
}

TEST(XlsReader, ADamagedFileIsRefused) {
  std::string damaged = fixture("sample-workbook.xls").substr(0, 1024);
  const Result<Nothing> read = read_xls_sheets(damaged, [](const Sheet&) {});
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(read.error().message,
            "The file is not a readable Excel 97-2003 workbook (.xls): it is damaged or of "
            "another kind.");
  EXPECT_FALSE(looks_like_xls("PK\x03\x04"));
  // The workbook reader says what to do with a password-protected .xlsx.
  EXPECT_FALSE(looks_like_xls(fixture("password-protected.xlsx")));
}

}  // namespace
}  // namespace quorvel
