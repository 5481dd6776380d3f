// The typed sheet the file readers hand over: what it keeps reads back as it went in, and its
// count of the readers' answer bytes, on which their limits are judged, is exactly what the
// answer's writer writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/sheet.hpp"
#include "sheets/sheet_json.hpp"

namespace quorvel {
namespace {

std::string json_of(const Sheet& sheet) {
  std::string out;
  append_json(out, sheet);
  return out;
}

TEST(Sheet, KeepsEachRowsCellsInColumnOrderWithTheirValues) {
  const std::string long_text(300, 'x');  // its length takes two bytes in the arena
  Sheet sheet("Pediatrics");
  sheet.set_width(4);
  sheet.add_text(0, "Acme");
  sheet.add_number(2, 9145550100);
  sheet.end_row();
  sheet.end_row();
  sheet.add_truth(1, false);
  sheet.add_text(3, long_text);
  sheet.end_row();
  sheet.finish();

  ASSERT_EQ(sheet.row_count(), 3U);
  ASSERT_EQ(sheet.row(0).size(), 2U);
  EXPECT_EQ(sheet.text(sheet.row(0)[0]), "Acme");
  EXPECT_EQ(sheet.row(0)[1].column, 2);
  EXPECT_EQ(sheet.number(sheet.row(0)[1]), 9145550100);
  EXPECT_TRUE(sheet.row(1).empty());
  EXPECT_FALSE(Sheet::truth(sheet.row(2)[0]));
  EXPECT_EQ(sheet.text(sheet.row(2)[1]), long_text);
  EXPECT_EQ(json_of(sheet), R"({"name":"Pediatrics","rows":[["Acme",null,9145550100,null],)"
                            R"([null,null,null,null],[null,false,null,")" +
                                long_text + R"("]]})");
}

TEST(Sheet, CountsTheBytesOfItsJsonExactly) {
  std::vector<Sheet> sheets;
  sheets.emplace_back("Empty").finish();
  sheets.push_back(Sheet::unreadable("Chart \"1\"", "the part is missing\n"));
  Sheet texts("Ünïcode\x01");
  texts.set_width(3);
  texts.add_text(0, "quote \" backslash \\ tab \t");
  texts.add_text(2, "\xFF not UTF-8");
  texts.end_row();
  texts.add_number(1, 0.1);
  texts.add_number(2, -2.5e300);
  texts.end_row();
  texts.add_truth(0, true);
  texts.add_text(1, "");
  texts.end_row();
  texts.finish();
  sheets.push_back(std::move(texts));
  Sheet wide("Wide");
  wide.set_width(20);
  wide.end_row();
  wide.add_text(19, "last");
  wide.end_row();
  wide.finish();
  sheets.push_back(std::move(wide));

  std::size_t total = kSheetsAnswerStart.size() + kSheetsAnswerEnd.size() + sheets.size() - 1;
  for (const Sheet& sheet : sheets) {
    EXPECT_EQ(sheet.json_bytes(), json_of(sheet).size()) << json_of(sheet);
    total += sheet.json_bytes();
  }
  EXPECT_EQ(sheets_json(sheets).size(), total);
  EXPECT_EQ(json_of(sheets[0]), R"({"name":"Empty","rows":[]})");
  EXPECT_EQ(json_of(sheets[1]), R"({"name":"Chart \"1\"","error":"the part is missing\n"})");
}

TEST(Sheet, CountsTheRowBeingBuiltUpToItsLastValue) {
  Sheet sheet("S");
  sheet.set_width(5);
  const std::size_t head = sheet.json_bytes();  // {"name":"S","rows":
  sheet.add_number(2, 7);
  // [[null,null,7 so far
  EXPECT_EQ(sheet.json_bytes(), head + std::string("[[null,null,7").size());
  sheet.end_row();
  EXPECT_EQ(sheet.json_bytes(), head + std::string("[[null,null,7,null,null]").size());
}

}  // namespace
}  // namespace quorvel
