#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/xlsx/workbook_fixture.hpp"
#include "tests/xlsx/workbook_test_support.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::testing {
namespace {

using nlohmann::json;

// Returns the part itself when the text holds it, so EXPECT_EQ(has(text, part), part) passes;
// otherwise the failed comparison prints the message that came instead.
std::string has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos ? part : "«" + text + "» lacks «" + part + "»";
}

// Letters that deflate only about 1.6 to 1.
std::string noise(std::size_t size) {
  std::string text(size, 'a');
  // A fixed seed gives the same letters on each run. The unsigned state wraps at 32 bits, and the
  // letter comes from its upper half because the low bits of such a generator repeat after short
  // periods.
  std::uint32_t state = 12345;
  for (char& c : text) {
    state = state * 1103515245U + 12345U;
    c = static_cast<char>('a' + (state >> 16) % 26);
  }
  return text;
}

// With no strings given the workbook has no xl/sharedStrings.xml, which the last case of
// ChecksSharedStringIndices depends on.
FixtureWorkbook one_sheet(const std::string& body, std::vector<std::string> strings = {}) {
  return {{{"Sheet1", body, "", false}}, std::move(strings)};
}

TEST(HostileWorkbook, RefusesFilesThatAreNoWorkbook) {
  auto word = workbook_parts(one_sheet(""));
  part(word, "xl/workbook.xml").content =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>";
  auto no_relationships = workbook_parts(one_sheet(""));
  part(no_relationships, "xl/_rels/workbook.xml.rels").name = "xl/other.rels";
  auto broken_workbook = workbook_parts(one_sheet(""));
  part(broken_workbook, "xl/workbook.xml").content = "<workbook><sheets>";
  const std::string sample = sample_workbook_bytes();

  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"empty", "", "The file is empty."},
      {"text", "Name,Phone\nAcme,555\n", "not an Excel workbook"},
      {"compound file", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'),
       "password-protected or in the old Excel 97-2003 format"},
      {"zip of something else", make_zip({{"notes.txt", "hello"}}), "not an Excel workbook"},
      {"word document", make_zip(word), "not an Excel workbook"},
      {"cut in half", sample.substr(0, sample.size() / 2), "not"},
      {"zip header only", sample.substr(0, 30), "not"},
      {"no workbook relationships", make_zip(no_relationships),
       "xl/_rels/workbook.xml.rels is missing"},
      {"malformed workbook", make_zip(broken_workbook), "not well-formed XML"},
  };
  for (const Case& c : cases) {
    const std::string error = read_error(c.bytes);
    EXPECT_EQ(has(error, c.message), c.message) << c.what;
  }
}

TEST(HostileWorkbook, RefusesAPartThatUnpacksFarBeyondItsPackedSize) {
  const std::string body = "<sheetData>" + std::string(8U << 20, ' ') + "</sheetData>";
  EXPECT_EQ(has(read_error(workbook_bytes(one_sheet(body))), "zip bomb"), "zip bomb");
}

TEST(HostileWorkbook, StopsUnpackingPastTheTotalLimitEvenForOnePartReadManyTimes) {
  FixtureWorkbook workbook;
  for (int i = 0; i < 300; ++i) workbook.sheets.push_back({"S" + std::to_string(i), "", "", false});
  auto parts = workbook_parts(workbook);
  std::string relationships =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // All 300 sheets point to one part of a little over 1 MiB, so reading them unpacks some 300 MiB
  // although the file stays small. The total must count each read, not each part.
  for (int i = 1; i <= 300; ++i) {
    relationships += "<Relationship Id=\"rId" + std::to_string(i) +
                     "\" Type=\"http://x/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
  }
  part(parts, "xl/_rels/workbook.xml.rels").content = relationships + "</Relationships>";
  // Noise rather than blanks keeps the packing ratio low, so that the total limit is met and not
  // the check on a single part's ratio.
  part(parts, "xl/worksheets/sheet1.xml").content =
      "<worksheet><extLst><note>" + noise(1U << 20) + "</note></extLst></worksheet>";
  EXPECT_EQ(has(read_error(make_zip(parts)), "more than 256 MiB"), "more than 256 MiB");
}

TEST(HostileWorkbook, ReadsAStrayValueFarOutWithTheBlanksUpToIt) {
  // 200,000 rows of one column and a value left at Z200000: 5.2 million positions, most of
  // them blank.
  std::string body = "<sheetData>";
  for (int row = 1; row < 200000; ++row) {
    body += "<row><c><v>" + std::to_string(row) + "</v></c></row>";
  }
  body += "<row><c><v>200000</v></c><c r=\"Z200000\"><v>1</v></c></row></sheetData>";
  // The 5.2 million positions are more than the 5,000,000 cells that may hold a value, yet the
  // sheet is read: only 200,001 of them hold one, and blanks do not count.
  const json rows = read_ok(workbook_bytes(one_sheet(body)))["sheets"][0]["rows"];
  ASSERT_EQ(rows.size(), 200000U);
  EXPECT_EQ(rows[0].size(), 26U);
  EXPECT_EQ(rows[0][0], 1);
  EXPECT_EQ(rows[0][25], nullptr);
  EXPECT_EQ(rows[199999][0], 200000);
  EXPECT_EQ(rows[199999][25], 1);
}

TEST(HostileWorkbook, ASheetPastALimitFailsAloneAndTheOthersStayUsable) {
  const std::string good = "<sheetData><row><c><v>7</v></c></row></sheetData>";
  // Two values in opposite corners: given in full, far more than the answer may hold.
  const std::string corners =
      "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
      "<row r=\"1048576\"><c r=\"XFD1048576\"><v>1</v></c></row></sheetData>";
  // Five million values, which with the one of the sheet before pass the limit while the
  // sheet is still being read. Stored unpacked: packing them costs the test seconds.
  std::string row = "<row>";
  for (int column = 0; column < 10000; ++column) row += "<c><v>1</v></c>";
  row += "</row>";
  std::string full = "<sheetData>";
  // 500 rows of 10,000 cells are 5,000,000 values, exactly the limit; the 7 of the sheet before
  // makes 5,000,001.
  for (int r = 0; r < 500; ++r) full += row;
  full += "</sheetData>";
  struct Case {
    const char* what;
    FixtureWorkbook workbook;
    std::vector<bool> usable;
    const char* error;
  };
  // XFD1048576 is the last cell of the grid, so the first case spans 16,384 columns by 1,048,576
  // rows, about 17 billion positions for two values. In the second case the last Good sheet must
  // still be read, so the values of the failed sheet must not go on counting against it.
  const std::vector<Case> cases = {
      {"one far corner",
       {{{"Far", corners, "", false}, {"Good", good, "", false}}, {}},
       {false, true},
       "from A1 to XFD1048576, which would bring the workbook to more than 256 MiB"},
      {"five million values",
       {{{"Good", good, "", false}, {"Full", full, "", false}, {"Good", good, "", false}}, {}},
       {true, false, true},
       "more than 5000000 cells that hold a value"},
  };
  for (const Case& c : cases) {
    auto parts = workbook_parts(c.workbook);
    for (ZipEntry& entry : parts) entry.compressed = false;
    const json answer = read_ok(make_zip(parts));
    ASSERT_EQ(answer["sheets"].size(), c.usable.size()) << c.what;
    for (std::size_t i = 0; i < c.usable.size(); ++i) {
      const json& sheet = answer["sheets"][i];
      if (c.usable[i]) {
        EXPECT_EQ(sheet["rows"], json::parse("[[7]]")) << c.what << " " << i;
      } else {
        EXPECT_FALSE(sheet.contains("rows")) << c.what << " " << i;
        EXPECT_EQ(has(sheet.value("error", ""), c.error), c.error) << c.what << " " << i;
      }
    }
  }
}

TEST(HostileWorkbook, RefusesOverlongTexts) {
  const std::string long_text = noise(300U << 10);
  // The limit is for a text after its runs are joined: two runs of 200 KiB each fit alone but make
  // 400 KiB. The other cases put 300 KiB in a shared string, an inline string, a formula result
  // and a sheet name.
  const std::vector<FixtureWorkbook> cases = {
      one_sheet("<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>",
                {"<t>" + long_text + "</t>"}),
      one_sheet("<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>",
                {"<r><t>" + long_text.substr(0, 200U << 10) + "</t></r><r><t>" +
                 long_text.substr(0, 200U << 10) + "</t></r>"}),
      one_sheet("<sheetData><row><c t=\"inlineStr\"><is><t>" + long_text +
                "</t></is></c></row></sheetData>"),
      one_sheet("<sheetData><row><c t=\"str\"><v>" + long_text + "</v></c></row></sheetData>"),
      {{{long_text, "", "", false}}, {}},
  };
  for (const FixtureWorkbook& workbook : cases) {
    EXPECT_EQ(has(read_error(workbook_bytes(workbook)), "text longer than 256 KiB"),
              "text longer than 256 KiB");
  }
}

TEST(HostileWorkbook, RefusesAnAnswerThatWouldGrowPastItsLimit) {
  // One long shared string repeated in many cells: small file, huge answer.
  std::string cells;
  // A text of 200 KiB stays under the 256 KiB allowed for one, so only the sum can fail: 1400
  // cells of it are about 273 MiB.
  for (int i = 0; i < 1400; ++i) cells += "<c t=\"s\"><v>0</v></c>";
  const auto workbook = one_sheet("<sheetData><row>" + cells + "</row></sheetData>",
                                  {"<t>" + noise(200U << 10) + "</t>"});
  EXPECT_EQ(has(read_error(workbook_bytes(workbook)), "more than 256 MiB of text"),
            "more than 256 MiB of text");
}

TEST(HostileWorkbook, LimitsTheSheetsHandedOverOneAtATimeAsTheirAnswerTogether) {
  // Two sheets, each within the limit, that would pass it together.
  std::string cells;
  for (int i = 0; i < 700; ++i) cells += "<c t=\"s\"><v>0</v></c>";
  const std::string sheet = "<sheetData><row>" + cells + "</row></sheetData>";
  const std::string bytes = workbook_bytes({{{"One", sheet, "", false}, {"Two", sheet, "", false}},
                                            {"<t>" + noise(200U << 10) + "</t>"}});
  int handed = 0;
  const Result<Nothing> read = read_workbook_sheets(bytes, [&handed](const Sheet&) { ++handed; });
  ASSERT_FALSE(read.has_value());
  EXPECT_EQ(has(read.error().message, "more than 256 MiB of text"), "more than 256 MiB of text");
  EXPECT_EQ(handed, 1);
}

TEST(HostileWorkbook, RefusesXmlTooLargeOrDeepToParse) {
  auto huge_tag =
      workbook_parts(one_sheet("<sheetData><row spans=\"" + noise(12U << 20) + "\"/></sheetData>"));
  part(huge_tag, "xl/worksheets/sheet1.xml").compressed = false;
  std::string nested;
  // The tags are never closed, so the depth must be noticed on the way down; at the end of the
  // part the complaint would be about malformed XML instead.
  for (int i = 0; i < 400000; ++i) nested += "<a>";
  const std::vector<std::string> files = {make_zip(huge_tag), workbook_bytes(one_sheet(nested))};
  for (const std::string& bytes : files) {
    EXPECT_EQ(has(read_error(bytes), "too large or too deeply nested"),
              "too large or too deeply nested");
  }
}

TEST(HostileWorkbook, RefusesDocumentTypesSoNoEntityIsExpandedOrFetched) {
  const std::string laughs =
      "<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
      "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
      "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&d;&d;&d;&d;</t></is></c></row>"
      "</sheetData></worksheet>";
  const std::string external =
      "<!DOCTYPE worksheet [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
      "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&secret;</t></is></c></row>"
      "</sheetData></worksheet>";
  // There is no document type here: the entity is simply unknown, and that too must be an error
  // rather than a silently empty text.
  const std::string undeclared =
      "<worksheet><sheetData><row><c t=\"inlineStr\"><is><t>&secret;</t></is></c></row>"
      "</sheetData></worksheet>";
  for (const std::string& sheet : {laughs, external, undeclared}) {
    auto parts = workbook_parts({{{"Bad", "", "", false},
                                  {"Good",
                                   "<sheetData><row><c><v>1</v>"
                                   "</c></row></sheetData>",
                                   "", false}},
                                 {}});
    part(parts, "xl/worksheets/sheet1.xml").content = sheet;
    const Result<std::string> result = read_workbook(make_zip(parts));
    ASSERT_TRUE(result.has_value()) << result.error().message;
    // On Unix systems /etc/passwd has a line that starts with root:, so finding it would mean the
    // file had been read into the answer.
    EXPECT_EQ(result->find("root:"), std::string::npos);
    const json sheets = json::parse(*result)["sheets"];
    EXPECT_TRUE(sheets[0].contains("error")) << sheets[0];
    EXPECT_EQ(sheets[1]["rows"], json::parse("[[1]]"));
  }

  // In a sheet's part a document type costs only that sheet; in the workbook part, which all
  // sheets depend on, it refuses the whole file.
  auto parts = workbook_parts(one_sheet(""));
  part(parts, "xl/workbook.xml").content.insert(21, "<!DOCTYPE workbook>");
  EXPECT_EQ(has(read_error(make_zip(parts)), "declares a document type"),
            "declares a document type");
}

TEST(HostileWorkbook, ChecksSharedStringIndices) {
  // The table holds one string, so only index 0 is valid: 1 is the first past its end, and
  // 99999999999 does not fit in 32 bits.
  for (const char* index : {"1", "-1", "abc", "99999999999"}) {
    const auto workbook = one_sheet(
        std::string("<sheetData><row><c t=\"s\"><v>") + index + "</v></c></row></sheetData>",
        {"<t>only</t>"});
    const json sheet = read_ok(workbook_bytes(workbook))["sheets"][0];
    ASSERT_TRUE(sheet.contains("error")) << index;
    EXPECT_NE(sheet["error"].get<std::string>().find("refers to shared string"), std::string::npos)
        << index;
  }
  const auto without_table = one_sheet("<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>");
  EXPECT_TRUE(read_ok(workbook_bytes(without_table))["sheets"][0].contains("error"));
}

TEST(HostileWorkbook, ReportsADamagedPartAsThatSheetsError) {
  auto parts = workbook_parts(
      {{{"Damaged", "<sheetData><row><c><v>111111</v></c></row></sheetData>", "", false},
        {"Fine", "<sheetData><row><c><v>2</v></c></row></sheetData>", "", false}},
       {}});
  // Stored unpacked, the digits stand in the file as they are and can be found there. The
  // replacement has the same length, so the sizes and offsets in the zip stay right.
  part(parts, "xl/worksheets/sheet1.xml").compressed = false;
  std::string bytes = make_zip(parts);
  bytes.replace(bytes.find("111111"), 6, "999999");  // the stored checksum no longer fits
  const json sheets = read_ok(bytes)["sheets"];
  EXPECT_NE(sheets[0].value("error", "").find("damaged"), std::string::npos) << sheets[0];
  EXPECT_EQ(sheets[1]["rows"], json::parse("[[2]]"));
}

TEST(HostileWorkbook, RefusesMoreSheetsThanTheLimit) {
  FixtureWorkbook workbook;
  for (int i = 0; i < 10001; ++i)
    workbook.sheets.push_back({"S" + std::to_string(i), "", "", true});
  EXPECT_EQ(has(read_error(workbook_bytes(workbook)), "more than 10000 sheets"),
            "more than 10000 sheets");
}

TEST(HostileWorkbook, RefusesCellsOutsideTheSheetGrid) {
  // The grid ends at row 1048576 and column XFD, so 1048577 and XFE are the first past it, 0 lies
  // before it and x is no number. A bad row number is an error even when the row is empty.
  for (const char* row :
       {"<row r=\"0\"/>", "<row r=\"1048577\"/>", "<row r=\"x\"/>",
        "<row><c r=\"XFE1\"><v>1</v></c></row>", "<row><c r=\"A1048577\"><v>1</v></c></row>"}) {
    const json sheet = read_ok(
        workbook_bytes(one_sheet(std::string("<sheetData>") + row + "</sheetData>")))["sheets"][0];
    EXPECT_TRUE(sheet.contains("error")) << row;
  }
}

}  // namespace
}  // namespace quorvel::testing
