#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/same_practices.hpp"
#include "xls/xls_reader.hpp"

namespace quorvel {
namespace {

std::string fixture(const char* name) { return testing::fixture_bytes(QUORVEL_FIXTURES_DIR, name); }

TEST(XlsReader, AFileLibreOfficeSavedReadsToTheSamePracticesAsTheWorkbook) {
  // sample-workbook.xls was saved by LibreOffice Calc (soffice --headless --convert-to xls)
  // from sample-workbook.xlsx.
  const std::string xls = fixture("sample-workbook.xls");
  ASSERT_TRUE(looks_like_xls(xls));
  testing::expect_same_practices(read_xls_sheets, xls, fixture("sample-workbook.xlsx"));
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
