#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "ods/ods_reader.hpp"
#include "sheets/sheet_json.hpp"
#include "tests/support/same_practices.hpp"
#include "tests/xlsx/zip_writer.hpp"

namespace quorvel {
namespace {

using nlohmann::json;

std::string fixture(const char* name) { return testing::fixture_bytes(QUORVEL_FIXTURES_DIR, name); }

// An .ods file of one content.xml holding these tables.
std::string spreadsheet(const std::string& tables) {
  return testing::make_zip({
      {"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
      {"content.xml",
       "<?xml version=\"1.0\"?><office:document-content "
       "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
       "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
       "<office:spreadsheet>" +
           tables + "</office:spreadsheet></office:body></office:document-content>"},
  });
}

Result<std::string> answer_of(const std::string& bytes) {
  std::vector<Sheet> sheets;
  Result<Nothing> read =
      read_ods_sheets(bytes, [&](Sheet sheet) { sheets.push_back(std::move(sheet)); });
  if (!read) {
    return std::move(read).error();
  }
  return sheets_json(sheets);
}

json sheets_of(const std::string& bytes) {
  const Result<std::string> answer = answer_of(bytes);
  EXPECT_TRUE(answer.has_value()) << (answer ? "" : answer.error().message);
  return answer ? json::parse(*answer).at("sheets") : json();
}

TEST(OdsReader, AFileLibreOfficeSavedReadsToTheSamePracticesAsTheWorkbook) {
  // sample-workbook.ods was saved by LibreOffice Calc (soffice --headless --convert-to ods)
  // from sample-workbook.xlsx.
  const std::string ods = fixture("sample-workbook.ods");
  ASSERT_TRUE(looks_like_ods(ods));
  testing::expect_same_practices(read_ods_sheets, ods, fixture("sample-workbook.xlsx"));
}

TEST(OdsReader, ReadsStoredValuesRepeatsAndCoveredCells) {
  const std::string tables =
      "<table:table table:name=\"Pediatrics\">"
      "<table:table-column table:number-columns-repeated=\"1024\"/>"
      // Types: text in paragraphs with spaces and a line break, a number, a percentage, a
      // date, a time, a truth value; a comment is no part of the value.
      "<table:table-row>"
      "<table:table-cell office:value-type=\"string\"><text:p>Acme<text:s text:c=\"2\"/>Kids"
      "</text:p><text:p>Suite <text:span>2</text:span><text:line-break/>rear</text:p>"
      "<office:annotation><text:p>a comment</text:p></office:annotation></table:table-cell>"
      "<table:table-cell office:value-type=\"float\" office:value=\"9145550100\"><text:p>(914) "
      "555-0100</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"percentage\" office:value=\"0.25\"><text:p>25%"
      "</text:p></table:table-cell>"
      "<table:table-cell office:value-type=\"date\" office:date-value=\"2024-01-01T12:00:00\"/>"
      "<table:table-cell office:value-type=\"time\" office:time-value=\"PT10H10M10S\"/>"
      "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"/>"
      "<table:table-cell table:number-columns-repeated=\"16000\"/>"
      "</table:table-row>"
      // A repeated value, a merged range's covered cell, an empty cell, a stored string value.
      "<table:table-row table:number-rows-repeated=\"2\">"
      "<table:table-cell office:value-type=\"string\" table:number-columns-repeated=\"2\">"
      "<text:p>x</text:p></table:table-cell><table:covered-table-cell/><table:table-cell/>"
      "<table:table-cell office:value-type=\"string\" office:string-value=\"kept\"/>"
      "</table:table-row>"
      "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell "
      "table:number-columns-repeated=\"1024\"/></table:table-row>"
      "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
      "</table:table-row>"
      // LibreOffice ends a sheet with a million blank rows.
      "<table:table-row table:number-rows-repeated=\"1048570\"><table:table-cell "
      "table:number-columns-repeated=\"1024\"/></table:table-row>"
      "</table:table><table:table table:name=\"Empty\"/>";
  const json expected = json::parse(R"([
    {"name": "Pediatrics", "rows": [
      ["Acme  Kids\nSuite 2\nrear", 9145550100, 0.25, 45292.5, 0.42372685185185183, true],
      ["x", "x", null, null, "kept", null],
      ["x", "x", null, null, "kept", null],
      [null, null, null, null, null, null],
      [null, null, null, null, null, null],
      [null, null, null, null, null, null],
      [1, null, null, null, null, null]]},
    {"name": "Empty", "rows": []}])");
  EXPECT_EQ(sheets_of(spreadsheet(tables)), expected);
}

struct RefusedCase {
  const char* what;
  std::string bytes;
  const char* message;
};

TEST(OdsReader, AFilePastTheLimitsOrWithoutContentIsRefused) {
  const std::string wide_row =
      "<table:table><table:table-row><table:table-cell office:value-type=\"float\" "
      "office:value=\"1\" table:number-columns-repeated=\"20000\"/></table:table-row>"
      "</table:table>";
  const std::string tall_row =
      "<table:table><table:table-row table:number-rows-repeated=\"2000000\"><table:table-cell "
      "office:value-type=\"float\" office:value=\"1\"/></table:table-row></table:table>";
  const std::string many_cells =
      "<table:table><table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
      "office:value-type=\"float\" office:value=\"1\" table:number-columns-repeated=\"6\"/>"
      "</table:table-row></table:table>";
  const std::vector<RefusedCase> cases{
      {"a value repeated past the last column", spreadsheet(wide_row),
       "The OpenDocument spreadsheet cannot be read: the sheet has more than 16384 columns"},
      {"a row repeated past the last row", spreadsheet(tall_row),
       "The OpenDocument spreadsheet cannot be read: the sheet has more than 1048576 rows"},
      {"repeats past the cell limit", spreadsheet(many_cells),
       "The OpenDocument spreadsheet cannot be read: the sheet would bring the workbook to more "
       "than 5000000 cells"},
      {"no content",
       testing::make_zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false}}),
       "The OpenDocument spreadsheet cannot be read: "},
  };
  for (const RefusedCase& c : cases) {
    ASSERT_TRUE(looks_like_ods(c.bytes)) << c.what;
    const Result<std::string> answer = answer_of(c.bytes);
    ASSERT_FALSE(answer.has_value()) << c.what;
    EXPECT_EQ(answer.error().message.rfind(c.message, 0), 0U)
        << c.what << ": " << answer.error().message;
  }
  EXPECT_FALSE(looks_like_ods(fixture("sample-workbook.xlsx")));
}

}  // namespace
}  // namespace quorvel
