#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sheets/sheet_json.hpp"
#include "tests/support/scratch_folder.hpp"
#include "tests/xlsx/workbook_fixture.hpp"
#include "tests/xlsx/workbook_test_support.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::testing {
namespace {

using nlohmann::json;

constexpr const char* kNull = "null";

// The rows of a one-sheet workbook with this worksheet body.
json rows_of(const std::string& body, const std::vector<std::string>& shared_strings = {}) {
  const json answer = read_ok(workbook_bytes({{{"Sheet1", body, "", false}}, shared_strings}));
  // A sheet that failed has no rows; null then stands in for them, so the comparison fails, also
  // against the empty array that a sheet without values gives.
  return answer["sheets"][0].value("rows", json());
}

TEST(WorkbookReader, ReadsEachKindOfStoredValue) {
  // Cells with a formula give the result stored beside it; nothing is calculated. The error in J1
  // and the formatted but empty K1 both read as null, and D1 comes out as its bare serial number
  // whatever its style.
  const std::string body =
      "<dimension ref=\"A1:L1\"/><sheetData><row r=\"1\">"
      "<c r=\"A1\" t=\"s\"><v>0</v></c>"                           // shared string
      "<c r=\"B1\"><v>5551234567</v></c>"                          // integer, no type
      "<c r=\"C1\" t=\"n\"><v>0.1</v></c>"                         // fraction
      "<c r=\"D1\" s=\"3\"><v>45292</v></c>"                       // a date: its serial number
      "<c r=\"E1\" t=\"b\"><v>1</v></c>"                           // boolean
      "<c r=\"F1\" t=\"b\"><v>0</v></c>"                           //
      "<c r=\"G1\" t=\"inlineStr\"><is><t>inline</t></is></c>"     // inline string
      "<c r=\"H1\" t=\"str\"><f>A1&amp;\"!\"</f><v>Acme!</v></c>"  // formula text result
      "<c r=\"I1\"><f>1+1</f><v>2</v></c>"                         // formula number result
      "<c r=\"J1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"           // error
      "<c r=\"K1\" s=\"1\"/>"                                      // empty, formatted
      "<c r=\"L1\" t=\"n\"><v>-1.5E-3</v></c>"                     //
      "</row></sheetData>";
  const json rows = rows_of(body, {"<t>Acme Pediatrics</t>"});
  EXPECT_EQ(rows, json::parse(R"([["Acme Pediatrics", 5551234567, 0.1, 45292, true, false,
                                    "inline", "Acme!", 2, null, null, -0.0015]])"));
}

TEST(WorkbookReader, WritesNumbersInTheirShortestExactForm) {
  const std::string body =
      "<sheetData><row r=\"1\"><c r=\"A1\"><v>5551234567</v></c><c r=\"B1\"><v>06830</v></c>"
      "<c r=\"C1\"><v>0.30000000000000004</v></c><c r=\"D1\"><v>1E+21</v></c>"
      "<c r=\"E1\"><v> 12.50 </v></c></row></sheetData>";
  // The answer is searched as text, since parsing it would hide how the numbers are written. 06830
  // loses its zero, the blanks around 12.50 are skipped, and 0.30000000000000004 needs all its
  // digits to stay apart from 0.3.
  const Result<std::string> result =
      read_workbook(workbook_bytes({{{"Sheet1", body, "", false}}, {}}));
  ASSERT_TRUE(result.has_value()) << result.error().message;
  EXPECT_NE(result->find("[[5551234567,6830,0.30000000000000004,1e+21,12.5]]"), std::string::npos)
      << *result;
}

TEST(WorkbookReader, TurnsStoredDatesIntoSerialNumbers) {
  struct Case {
    const char* stored;
    json expected;
  };
  // Day 1 is 1900-01-01. The step from 59 to 61 between 28 February and 1 March 1900 leaves room
  // for the 29 February that Excel counts though that year had none. Noon adds 0.5.
  const std::vector<Case> cases = {
      {"2024-01-01", 45292},      {"2024-01-01T12:00:00Z", 45292.5},
      {"1900-03-01", 61},         {"1900-02-28", 59},
      {"1900-01-01", 1},          {"2024-02-30", "2024-02-30"},  // no such day: the text stays
      {"next week", "next week"},
  };
  for (const Case& c : cases) {
    const std::string body =
        std::string("<sheetData><row><c t=\"d\"><v>") + c.stored + "</v></c></row></sheetData>";
    EXPECT_EQ(rows_of(body), json::array({json::array({c.expected})})) << c.stored;
  }
}

TEST(WorkbookReader, CountsStoredDatesFrom1904WhenTheWorkbookSaysSo) {
  // Two dates, the 1904 system's first day, and a number that is no date, which stays as it
  // is. 2024-01-01 is day 45292 of the 1900 system and day 43830 of the 1904 one.
  const std::string body =
      "<sheetData><row><c t=\"d\"><v>2024-01-01</v></c><c t=\"d\"><v>2024-01-01T12:00:00Z</v></c>"
      "<c t=\"d\"><v>1904-01-01</v></c><c><v>100</v></c></row></sheetData>";
  // The two systems lie 1462 days apart: 45292 - 43830 = 1462, which is also the 1900 number of
  // 1904-01-01, day 0 of the other system. Only the cells of type d shift; the plain 100 is the
  // same in both.
  const json from_1904 = json::parse("[[43830, 43830.5, 0, 100]]");
  const json from_1900 = json::parse("[[45292, 45292.5, 1462, 100]]");
  struct Case {
    const char* properties;
    json expected;
  };
  const std::vector<Case> cases = {
      {"<workbookPr date1904=\"1\"/>", from_1904},
      {"<workbookPr date1904=\"true\"/>", from_1904},
      {"<workbookPr date1904=\"0\"/>", from_1900},
      {"<workbookPr/>", from_1900},
  };
  for (const Case& c : cases) {
    auto parts = workbook_parts({{{"Sheet1", body, "", false}}, {}});
    std::string& workbook = part(parts, "xl/workbook.xml").content;
    // The properties go before the sheet list, their place in the file format. Both 1 and true
    // switch to 1904, while 0 or no attribute leaves the 1900 count.
    workbook.insert(workbook.find("<sheets>"), c.properties);
    EXPECT_EQ(read_ok(make_zip(parts))["sheets"][0]["rows"], c.expected) << c.properties;
  }
}

TEST(WorkbookReader, JoinsRichTextRunsAndLeavesOutPhoneticGuides) {
  // The text is that of the runs, joined with their blanks kept; the t inside rPh is a reading aid
  // and must not end up in it. Shared and inline strings follow the same rule.
  const std::string body =
      "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
      "<c r=\"B1\" t=\"inlineStr\"><is><r><rPr><b/></rPr><t>Dr. </t></r><r><t>Jane</t></r>"
      "<rPh sb=\"0\" eb=\"1\"><t>X</t></rPh></is></c></row></sheetData>";
  const json rows =
      rows_of(body, {"<r><t>Maple </t></r><r><rPr><i/></rPr><t xml:space=\"preserve\">Kids "
                     "</t></r><rPh sb=\"0\" eb=\"1\"><t>mapuru</t></rPh>"});
  EXPECT_EQ(rows, json::parse(R"([["Maple Kids ", "Dr. Jane"]])"));
}

TEST(WorkbookReader, DecodesEscapedCharacters) {
  struct Case {
    const char* stored;
    const char* expected;
  };
  // An escape stands for one UTF-16 unit and needs exactly four hex digits, in either case, so
  // _x41_ and _x00G1_ stay as they are. _x005F_ gives an underscore that is not looked at again:
  // _x005F_x0041_ ends as _x0041_, not as A. D83D with DE00 makes U+1F600, while D83D alone
  // becomes the replacement character U+FFFD.
  const std::vector<Case> cases = {
      {"a_x000D__x000A_b", "a\r\nb"},
      {"_x0041__x0062_", "Ab"},
      {"_x005F_x0041_", "_x0041_"},            // an underscore written before a look-alike
      {"_xD83D__xDE00_", "\xF0\x9F\x98\x80"},  // a surrogate pair: one character
      {"_xD83D_!", "\xEF\xBF\xBD!"},           // a lone surrogate
      {"_x00e9_", "\xC3\xA9"},
      {"_x41_ and _x00G1_", "_x41_ and _x00G1_"},
  };
  for (const Case& c : cases) {
    // The same text goes in as a shared string, an inline string and a formula's text result,
    // which must all be decoded alike.
    const std::string body =
        std::string("<sheetData><row><c t=\"s\"><v>0</v></c><c t=\"inlineStr\"><is><t>") +
        c.stored + "</t></is></c><c t=\"str\"><v>" + c.stored + "</v></c></row></sheetData>";
    const json rows = rows_of(body, {std::string("<t>") + c.stored + "</t>"});
    EXPECT_EQ(rows, json::array({json::array({c.expected, c.expected, c.expected})})) << c.stored;
  }
}

TEST(WorkbookReader, CountsPositionsFromTheTopLeftOfTheDeclaredRange) {
  // C3:E6 declared; row 4 and column D hold nothing but are still given.
  const std::string body =
      "<dimension ref=\"C3:E6\"/><sheetData>"
      "<row r=\"3\"><c r=\"C3\" t=\"inlineStr\"><is><t>top-left</t></is></c></row>"
      "<row r=\"5\" hidden=\"1\"><c r=\"E5\"><v>5</v></c></row>"
      "<row r=\"6\"><c r=\"C6\" t=\"b\"><v>1</v></c></row>"
      "</sheetData>";
  // Counted from C3, E5 lies two rows down and two columns to the right, so the 5 is at [2][2].
  // The hidden row is given like any other.
  EXPECT_EQ(rows_of(body), json::parse(R"([["top-left", null, null],
                                           [null, null, null],
                                           [null, null, 5],
                                           [true, null, null]])"));
}

TEST(WorkbookReader, GivesLeadingBlankRowsAndColumnsOfTheDeclaredRange) {
  const std::string body =
      "<dimension ref=\"A1:C3\"/><sheetData><row r=\"3\"><c r=\"C3\"><v>1</v></c></row>"
      "</sheetData>";
  EXPECT_EQ(rows_of(body), json::parse("[[null,null,null],[null,null,null],[null,null,1]]"));
}

TEST(WorkbookReader, TakesTheRangeFromTheCellsWhenNoneIsDeclared) {
  // The formatted empty B2 starts the range; D4 holds the last value.
  const std::string body =
      "<sheetData><row r=\"2\"><c r=\"B2\" s=\"1\"/></row>"
      "<row r=\"4\"><c r=\"C4\"><v>7</v></c><c r=\"D4\" t=\"str\"><v>x</v></c></row>"
      "</sheetData>";
  EXPECT_EQ(rows_of(body), json::parse(R"([[null,null,null],[null,null,null],[null,7,"x"]])"));
}

TEST(WorkbookReader, CutsADeclaredRangeToTheLastValueItHolds) {
  // The declared end is only an upper bound: C3 holds the last value, so the rows stop there. Z3
  // is only formatted and A900000 holds an error, which reads as blank, so neither stretches the
  // range, and column A does not move its start.
  const std::string body =
      "<dimension ref=\"B2:XFD1048576\"/><sheetData><row r=\"2\"><c r=\"B2\"><v>1</v></c></row>"
      "<row r=\"3\"><c r=\"C3\"><v>2</v></c><c r=\"Z3\" s=\"4\"/></row>"
      "<row r=\"900000\"><c r=\"A900000\" t=\"e\"><v>#N/A</v></c></row></sheetData>";
  EXPECT_EQ(rows_of(body), json::parse("[[1,null],[null,2]]"));
}

TEST(WorkbookReader, WidensADeclaredRangeThatMissesStoredValues) {
  const std::string body =
      "<dimension ref=\"B2\"/><sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
      "<row r=\"3\"><c r=\"C3\"><v>3</v></c></row></sheetData>";
  // The range grows on both sides, to A1 and to C3, so A1 takes the first position although the
  // declared range starts to the right of and below it.
  EXPECT_EQ(rows_of(body), json::parse("[[1,null,null],[null,null,null],[null,null,3]]"));
}

TEST(WorkbookReader, PlacesCellsAndRowsWithoutReferencesAfterTheOnesBefore) {
  // A cell without a reference goes one column to the right of the cell before, and a row without
  // a number one below the row before: after D1 the 5 is E1, and after row 4 the 9 is A5. Each new
  // row starts again at column A. Row 3 is not stored and comes out blank.
  const std::string body =
      "<sheetData><row><c><v>1</v></c><c><v>2</v></c><c r=\"D1\"><v>4</v></c><c><v>5</v></c>"
      "</row><row><c><v>6</v></c></row><row r=\"4\"><c r=\"B4\"><v>8</v></c></row>"
      "<row><c><v>9</v></c></row></sheetData>";
  EXPECT_EQ(rows_of(body), json::parse(R"([[1,2,null,4,5],[6,null,null,null,null],
                                           [null,null,null,null,null],[null,8,null,null,null],
                                           [9,null,null,null,null]])"));
}

TEST(WorkbookReader, SortsCellsStoredOutOfOrderAndKeepsTheLaterOfTwoAtOnePlace) {
  const std::string body =
      "<sheetData><row r=\"2\"><c r=\"B2\"><v>4</v></c><c r=\"A2\"><v>3</v></c></row>"
      "<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"A1\"><v>2</v></c></row></sheetData>";
  // Row 1 is stored after row 2 and A2 after B2, yet the references decide the places; of the two
  // values at A1 the later one, 2, wins.
  EXPECT_EQ(rows_of(body), json::parse("[[2,null],[3,4]]"));
}

TEST(WorkbookReader, ReadsAnEmptyValueAsAnEmptyCellWhateverTheCellsType) {
  // An empty value must not be read as its type's zero. For t="s" that would be index 0, which is
  // valid here and would show up as a second "kept"; for t="b" it would be false, and for a number
  // 0.
  const std::vector<std::string> empty_cells = {
      "<c r=\"A1\"><v/></c>",
      "<c r=\"A1\" t=\"n\"><v></v></c>",
      "<c r=\"A1\" t=\"n\"><v> </v></c>",
      "<c r=\"A1\" t=\"s\"><v/></c>",
      "<c r=\"A1\" t=\"s\"><v> </v></c>",
      "<c r=\"A1\" t=\"b\"><v/></c>",
      "<c r=\"A1\" t=\"b\"><v>\n</v></c>",
      "<c r=\"A1\" t=\"str\"><f>B1&amp;\"\"</f><v/></c>",
      "<c r=\"A1\" t=\"str\"><v></v></c>",
      "<c r=\"A1\" t=\"inlineStr\"><is/></c>",
      "<c r=\"A1\" t=\"inlineStr\"><is><t/></is></c>",
      "<c r=\"A1\" t=\"inlineStr\"><is><r><t></t></r></is></c>",
      "<c r=\"A1\" t=\"d\"><v/></c>",
      "<c r=\"A1\" t=\"e\"><v/></c>",
  };
  for (const std::string& empty : empty_cells) {
    const std::string body =
        "<sheetData><row r=\"1\">" + empty + "<c r=\"B1\" t=\"s\"><v>0</v></c></row></sheetData>";
    EXPECT_EQ(rows_of(body, {"<t>kept</t>"}), json::parse(R"([[null, "kept"]])")) << empty;
  }
}

TEST(WorkbookReader, GivesNoRowsForASheetWithoutValues) {
  // The range ends at the last value, so without one there is nothing to give, even when A1:D9 is
  // declared and cells hold a format or an error.
  for (const std::string body :
       {"", "<dimension ref=\"A1\"/><sheetData/>",
        "<dimension ref=\"A1:D9\"/><sheetData><row r=\"2\"><c r=\"B2\" s=\"1\"/>"
        "<c r=\"C2\" t=\"e\"><v>#REF!</v></c></row></sheetData>"}) {
    EXPECT_EQ(rows_of(body), json::array()) << body;
  }
}

TEST(WorkbookReader, ListsEverySheetInWorkbookOrderHiddenAndChartSheetsToo) {
  // The states hidden and veryHidden leave no trace in the answer, and a chart sheet gives an
  // empty list of rows. Sheet names are decoded as cell texts are, so _x0020_ becomes a blank,
  // here at the end of the last name.
  const FixtureWorkbook workbook{
      {{"Zeta", "<sheetData><row><c><v>1</v></c></row></sheetData>", "", false},
       {"Hidden", "<sheetData><row><c><v>2</v></c></row></sheetData>", "hidden", false},
       {"Chart", "<sheetPr/><drawing r:id=\"rId1\"/>", "", true},
       {"Very hidden", "<sheetData><row><c><v>3</v></c></row></sheetData>", "veryHidden", false},
       {"Alpha &amp; Co_x0020_", "", "", false}},
      {}};
  EXPECT_EQ(read_ok(workbook_bytes(workbook)), json::parse(R"({"sheets":[
      {"name":"Zeta","rows":[[1]]},
      {"name":"Hidden","rows":[[2]]},
      {"name":"Chart","rows":[]},
      {"name":"Very hidden","rows":[[3]]},
      {"name":"Alpha & Co ","rows":[]}]})"));
}

TEST(WorkbookReader, FindsPartsThroughRelativeAndAbsoluteTargets) {
  FixtureWorkbook workbook{
      {{"One", "<sheetData><row><c><v>1</v></c></row></sheetData>", "", false},
       {"Two", "<sheetData><row><c><v>2</v></c></row></sheetData>", "", false},
       {"Three", "<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>", "", false}},
      {"<t>shared</t>"}};
  auto parts = workbook_parts(workbook);
  // The workbook in a folder of its own, with sheets reached in three ways.
  part(parts, "_rels/.rels").content =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"r1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/"
      "officeDocument\" Target=\"/book/Main.XML\"/></Relationships>";
  part(parts, "xl/workbook.xml").name = "book/main.xml";
  part(parts, "xl/_rels/workbook.xml.rels").name = "book/_rels/main.xml.rels";
  // Relative targets count from the workbook's folder, book/, and absolute ones from the root of
  // the package: ./../xl/./worksheets/sheet2.xml ends at xl/worksheets/sheet2.xml. The
  // relationships stand in another order than the sheets and are matched to them by Id.
  // /book/Main.XML must find book/main.xml, so case does not matter in part names.
  part(parts, "book/_rels/main.xml.rels").content =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId3\" Type=\"http://x/worksheet\" Target=\"/xl/worksheets/sheet3.xml\"/>"
      "<Relationship Id=\"rId1\" Type=\"http://x/worksheet\" "
      "Target=\"../xl/worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://x/worksheet\" "
      "Target=\"./../xl/./worksheets/sheet2.xml\"/>"
      "<Relationship Id=\"s\" Type=\"http://x/sharedStrings\" Target=\"../xl/sharedStrings.xml\"/>"
      "</Relationships>";
  EXPECT_EQ(read_ok(make_zip(parts)), json::parse(R"({"sheets":[
      {"name":"One","rows":[[1]]},{"name":"Two","rows":[[2]]},{"name":"Three","rows":[["shared"]]}]})"));
}

TEST(WorkbookReader, ReadsAMacroEnabledWorkbookAndIgnoresItsMacros) {
  auto parts = workbook_parts(
      {{{"Sheet1", "<sheetData><row><c><v>1</v></c></row></sheetData>", "", false}}, {}});
  part(parts, "[Content_Types].xml")
      .content.insert(part(parts, "[Content_Types].xml").content.find("</Types>"),
                      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                      "vnd.ms-excel.sheet.macroEnabled.main+xml\"/>");
  part(parts, "xl/_rels/workbook.xml.rels")
      .content.insert(part(parts, "xl/_rels/workbook.xml.rels").content.find("</Relationships>"),
                      "<Relationship Id=\"rIdVba\" Type=\"http://schemas.microsoft.com/office/2006/"
                      "relationships/vbaProject\" Target=\"vbaProject.bin\"/>");
  // push_back may move the entries, so no reference returned by part is held across it. A file
  // that starts with these bytes is refused as a whole; as a part inside the zip they must do no
  // harm.
  parts.push_back({"xl/vbaProject.bin",
                   std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(512, '\x01')});
  EXPECT_EQ(read_ok(make_zip(parts)),
            json::parse(R"({"sheets":[{"name":"Sheet1","rows":[[1]]}]})"));
}

TEST(WorkbookReader, ReadsPartsWrittenWithNamespacePrefixes) {
  auto parts = workbook_parts({{{"Prefixed", "", "", false}}, {}});
  // The prefix is the writer's choice, so x:row, x:c and the rest must be matched as if they had
  // none.
  part(parts, "xl/worksheets/sheet1.xml").content =
      "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<x:dimension ref=\"A1:B1\"/><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\">"
      "<x:is><x:t>a</x:t></x:is></x:c><x:c r=\"B1\"><x:v>2</x:v></x:c></x:row></x:sheetData>"
      "</x:worksheet>";
  EXPECT_EQ(read_ok(make_zip(parts))["sheets"][0]["rows"], json::parse(R"([["a",2]])"));
}

TEST(WorkbookReader, ReportsASheetThatCannotBeReadAndReadsTheOthers) {
  const std::string good = "<sheetData><row><c><v>1</v></c></row></sheetData>";
  FixtureWorkbook workbook{
      {{"Missing part", good, "", false},
       {"Malformed", "<sheetData><row>", "", false},
       {"Bad number", "<sheetData><row><c><v>12abc</v></c></row></sheetData>", "", false},
       {"Bad type", "<sheetData><row><c t=\"q\"><v>1</v></c></row></sheetData>", "", false},
       {"Bad reference", "<sheetData><row><c r=\"1A\"><v>1</v></c></row></sheetData>", "", false},
       {"No relationship", good, "", false},
       {"Fine", good, "", false}},
      {}};
  auto parts = workbook_parts(workbook);
  // The workbook still points to xl/worksheets/sheet1.xml, so the error names the part that was
  // looked for.
  part(parts, "xl/worksheets/sheet1.xml").name = "xl/worksheets/elsewhere.xml";
  // rId6 belongs to the sixth sheet, "No relationship"; rId99 is defined nowhere, so the sheet's
  // part exists but cannot be reached.
  part(parts, "xl/workbook.xml")
      .content.replace(part(parts, "xl/workbook.xml").content.find("rId6"), 4, "rId99");
  const json sheets = read_ok(make_zip(parts))["sheets"];
  ASSERT_EQ(sheets.size(), 7U);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_TRUE(sheets[i].contains("error") && !sheets[i].contains("rows")) << sheets[i];
  }
  EXPECT_EQ(sheets[0]["error"], "the part xl/worksheets/sheet1.xml is missing");
  EXPECT_NE(sheets[1]["error"].get<std::string>().find("not well-formed XML"), std::string::npos);
  // The cell carries no reference, so the error names the position worked out for it.
  EXPECT_NE(sheets[2]["error"].get<std::string>().find("A1 holds \"12abc\""), std::string::npos);
  EXPECT_EQ(sheets[5]["error"], "the workbook does not say where the sheet is stored");
  EXPECT_EQ(sheets[6], json::parse(R"({"name":"Fine","rows":[[1]]})"));
}

TEST(WorkbookReader, HandsTheSameSheetsOverOneAtATime) {
  const std::string row =
      "<sheetData><row><c t=\"s\"><v>0</v></c><c><v>2.5</v></c></row></sheetData>";
  const std::string bytes = workbook_bytes({{{"One", row, "", false},
                                             {"Broken", "<sheetData><row>", "", false},
                                             {"Three", row, "", false}},
                                            {"<t>a \"quoted\" text</t>"}});
  std::vector<std::string> sheets;
  const Result<Nothing> handed = read_workbook_sheets(
      bytes, [&](const Sheet& sheet) { append_json(sheets.emplace_back(), sheet); });
  ASSERT_TRUE(handed.has_value()) << handed.error().message;
  std::string joined = "{\"sheets\":[";
  for (const std::string& sheet : sheets) {
    joined += (&sheet == &sheets.front() ? "" : ",") + sheet;
  }
  joined += "]}";
  const Result<std::string> answer = read_workbook(bytes);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(joined, *answer);
  EXPECT_EQ(sheets.size(), 3U);

  // The whole file's refusal comes one sheet at a time too.
  EXPECT_EQ(read_workbook_sheets("not a workbook", [](const Sheet&) {}).error().message,
            read_workbook("not a workbook").error().message);
}

TEST(WorkbookReader, FailsOnlyTheSheetsThatUseDamagedSharedStrings) {
  FixtureWorkbook workbook{
      {{"Numbers", "<sheetData><row><c><v>1</v></c></row></sheetData>", "", false},
       {"Texts", "<sheetData><row><c t=\"s\"><v>0</v></c></row></sheetData>", "", false}},
      {"<t>a</t>"}};
  auto parts = workbook_parts(workbook);
  // The t element is never closed, so the table is not well-formed. That may cost only the sheets
  // that look up a string, and Numbers does not.
  part(parts, "xl/sharedStrings.xml").content = "<sst><si><t>a</si></sst>";
  const json sheets = read_ok(make_zip(parts))["sheets"];
  EXPECT_EQ(sheets[0]["rows"], json::parse("[[1]]"));
  EXPECT_NE(sheets[1]["error"].get<std::string>().find("shared strings"), std::string::npos);
}

TEST(WorkbookReader, ReadsAWorkbookWrittenByLibxlsxwriter) {
  const ScratchFolder folder;
  const std::string path = folder.file("written.xlsx");
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* first = workbook_add_worksheet(book, "Cardiology");
  lxw_format* date_format = workbook_add_format(book);
  format_set_num_format(date_format, "yyyy-mm-dd");
  // Rows and columns count from 0 in this library, so 3, 4 is E4, the last value of the sheet and
  // the corner of its 4 rows by 5 columns.
  worksheet_write_string(first, 0, 0, "Practice Name", nullptr);
  worksheet_write_number(first, 1, 0, 9145550100, nullptr);
  worksheet_write_boolean(first, 1, 1, 1, nullptr);
  lxw_datetime date = {2024, 1, 1, 0, 0, 0};
  worksheet_write_datetime(first, 1, 2, &date, date_format);
  // The last argument is the result stored with the formula, and that is what the reader gives.
  worksheet_write_formula_num(first, 1, 3, "=1+1", nullptr, 2);
  worksheet_write_formula_str(first, 1, 4, "=\"a\"&\"b\"", nullptr, "ab");
  worksheet_write_string(first, 3, 4, "Tomás \"Tom\" Smith\tMD", nullptr);
  lxw_worksheet* hidden = workbook_add_worksheet(book, "Hidden");
  // D3 is the only cell here, so the range starts there and the answer is one row with one value,
  // without blanks before it.
  worksheet_write_number(hidden, 2, 3, 6830, nullptr);
  worksheet_hide(hidden);
  lxw_chartsheet* chartsheet = workbook_add_chartsheet(book, "Chart");
  lxw_chart* chart = workbook_add_chart(book, LXW_CHART_BAR);
  chart_add_series(chart, nullptr, "=Cardiology!$A$2:$A$2");
  chartsheet_set_chart(chartsheet, chart);
  // Closing writes the file, so it must come before the file is read; it also frees the workbook,
  // and book must not be used after it.
  ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

  EXPECT_EQ(read_ok(file_bytes(path)), json::parse(R"({"sheets":[
      {"name":"Cardiology","rows":[
        ["Practice Name",null,null,null,null],
        [9145550100,true,45292,2,"ab"],
        [null,null,null,null,null],
        [null,null,null,null,"Tomás \"Tom\" Smith\tMD"]]},
      {"name":"Hidden","rows":[[6830]]},
      {"name":"Chart","rows":[]}]})"));
}

class SampleWorkbook : public ::testing::Test {
 protected:
  static json read_sample() { return read_ok(sample_workbook_bytes()); }
};

TEST_F(SampleWorkbook, GivesBothSheetsWithStoredValues) {
  const json sheets = read_sample()["sheets"];
  ASSERT_EQ(sheets.size(), 2U);
  EXPECT_EQ(sheets[0]["name"], "Pediatrician");
  EXPECT_EQ(sheets[1]["name"], "Family Medicine");

  const json& split = sheets[0]["rows"];
  ASSERT_EQ(split.size(), 40U);
  // Rows are padded with null to the width of the range, so they have the same size even where the
  // last columns are blank, as in split[1].
  for (const json& row : split) EXPECT_EQ(row.size(), 14U);
  EXPECT_EQ(split[0][9], "Contact Name");
  EXPECT_EQ(split[1], json::parse(R"(["Maple Pediatrics 1","Pediatric","VV-1000",9145550100,
                                      "10 Main St","Greenwich","CT",6830,null,null,null,null,
                                      null,null])"));
  EXPECT_EQ(split[2][8], "Y");
  EXPECT_EQ(split[2][9], "Tomás Smith MD");
  EXPECT_EQ(split[2][12], 9145551038);

  const json& stacked = sheets[1]["rows"];
  ASSERT_EQ(stacked.size(), 25U);
  for (const json& row : stacked) EXPECT_EQ(row.size(), 11U);
  EXPECT_EQ(stacked[0][0], "Name");
  EXPECT_EQ(stacked[1][0], "SUMMIT FAMILY MEDICINE 1");
  EXPECT_EQ(stacked[1][6], "06901");  // a ZIP code stored as text keeps its zero
  EXPECT_EQ(stacked[2][0], "Robert Nguyen, DO");
  EXPECT_EQ(stacked[2][1], nullptr);
}

}  // namespace
}  // namespace quorvel::testing
