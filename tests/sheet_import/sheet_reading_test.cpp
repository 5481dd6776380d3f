#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "sheet_import/sheet_reading.hpp"
#include "tests/sheet_import/reader_answer.hpp"

namespace quorvel::testing {
namespace {

using nlohmann::json;

// One header row and whether it must select the split-column layout; `what` only labels a failure.
struct LayoutCase {
  const char* what;
  json header;
  bool split;
};

// After each header, rows that the two layouts read differently: as a split-column sheet
// they hold a practice with one contact, as a stacked sheet a practice without contacts.
TEST(SheetReading, TheHeaderChoosesTheLayout) {
  const std::vector<LayoutCase> cases{
      {"Contact Name in the tenth cell", row({{'J', "Contact Name"}}), true},
      {"any letter case", row({{'J', "CONTACT NAME"}}), true},
      {"another word in the tenth cell", row({{'J', "Email"}}), false},
      {"a number in the tenth cell", row({{'J', 1}}), false},
      {"fewer than ten columns", row({{'A', "Name"}, {'I', "Contact Name"}}, 9), false},
  };
  for (const LayoutCase& c : cases) {
    const json rows =
        json::array({c.header, row({{'A', "ACME CARE"}, {'B', "Clinic"}, {'D', "1 Main St"}}),
                     row({{'J', "Jane Doe"}})});
    const SheetRead sheet = read_one_sheet("Pediatrician", rows);
    // Stops the test before practices[0] is touched in an empty list.
    ASSERT_EQ(sheet.practices.size(), 1U) << c.what;
    EXPECT_EQ(sheet.practices[0].contacts.size(), c.split ? 1U : 0U) << c.what;
  }
}

// "Contact Name" in column J is what selects the split layout; the row has the default width of 14
// cells.
const json kSplitHeader = row({{'A', "Practice Name"}, {'J', "Contact Name"}});

TEST(SheetReading, TicksASheetThatHoldsPracticesInTheLayoutItsHeaderNames) {
  const SheetRead sheet = read_one_sheet(
      "Pediatrician",
      json::array({kSplitHeader, row({{'A', "Acme"}, {'B', "Clinic"}}), row({{'J', "Jane Doe"}})}));
  EXPECT_EQ(sheet.name, "Pediatrician");
  EXPECT_TRUE(sheet.selected);
  EXPECT_EQ(sheet.error, std::nullopt);
  ASSERT_EQ(sheet.practices.size(), 1U);
  EXPECT_EQ(sheet.practices[0].contacts.size(), 1U);
}

// The header has eleven cells, so a tenth cell exists but is empty, which also gives the stacked
// layout. The category comes from the sheet's name, since no cell here holds it.
TEST(SheetReading, ReadsAStackedSheetWhenTheHeaderDoesNotNameTheContact) {
  const SheetRead sheet = read_one_sheet(
      "Family Medicine",
      json::array({row({{'A', "Name"}}, 11), row({{'A', "ACME CARE"}, {'D', "1 Main St"}}, 11)}));
  ASSERT_EQ(sheet.practices.size(), 1U);
  EXPECT_EQ(sheet.practices[0].practice.category, "Family Medicine");
}

TEST(SheetReading, LeavesASheetWithoutPracticesUnticked) {
  // A sheet with only a header and one with no rows at all: neither is an error, they just hold
  // nothing to import.
  for (const json& rows : {json::array({kSplitHeader}), json::array()}) {
    const SheetRead sheet = read_one_sheet("Empty", rows);
    EXPECT_EQ(sheet.name, "Empty") << rows;
    EXPECT_FALSE(sheet.selected) << rows;
    EXPECT_TRUE(sheet.practices.empty()) << rows;
    EXPECT_EQ(sheet.error, std::nullopt) << rows;
  }
}

TEST(SheetReading, KeepsASheetsReadErrorUntickedAndReadsTheOthers) {
  const SheetRead unreadable = read_sheet(Sheet::unreadable("Chart", "unreadable sheet"));
  const SheetRead peds =
      read_one_sheet("Peds", json::array({row({{'A', "Practice Name"}, {'J', "Contact Name"}}, 10),
                                          row({{'A', "Acme"}, {'B', "Clinic"}}, 2)}));
  EXPECT_EQ(unreadable.name, "Chart");
  EXPECT_FALSE(unreadable.selected);
  EXPECT_TRUE(unreadable.practices.empty());
  EXPECT_EQ(unreadable.error, "unreadable sheet");
  EXPECT_TRUE(peds.selected);
  EXPECT_EQ(peds.practices.size(), 1U);
}

struct NumberCase {
  const char* json_number;
  const char* text;
};

// A number cell reads as the interface's scripts wrote the number.
TEST(SheetReading, NumbersReadInTheirShortestForm) {
  const std::vector<NumberCase> cases{
      {"6830", "6830"},
      {"9145550100", "9145550100"},
      {"1.0", "1"},
      {"0.1", "0.1"},
      {"-1.5", "-1.5"},
      {"123.456", "123.456"},
      {"-0", "0"},
      {"-0.0", "0"},
      {"1e-6", "0.000001"},
      {"1.2345e-6", "0.0000012345"},
      {"1e-7", "1e-7"},
      {"1.5e-7", "1.5e-7"},
      {"2e20", "200000000000000000000"},
      {"123456789012345678901", "123456789012345680000"},
      {"1e21", "1e+21"},
      {"-2.5e+300", "-2.5e+300"},
      {"1.7976931348623157e308", "1.7976931348623157e+308"},
      {"5e-324", "5e-324"},
      // Integers past 2**53 round to the nearest number the interface could hold.
      {"9007199254740993", "9007199254740992"},
      {"18446744073709551615", "18446744073709552000"},
      {"-9223372036854775808", "-9223372036854776000"},
  };
  for (const NumberCase& c : cases) {
    // A stacked sheet: the practice's ZIP code is column G.
    const SheetRead sheet =
        read_one_sheet("S", json::array({json::array(), row({{'A', "ACME CARE"},
                                                             {'D', "1 Main St"},
                                                             {'G', json::parse(c.json_number)}})}));
    ASSERT_EQ(sheet.practices.size(), 1U) << c.json_number;
    EXPECT_EQ(sheet.practices[0].practice.zip, c.text) << c.json_number;
  }
}

// The empty first row names no contact column, so the stacked layout applies, where column C is
// the phone and column G the ZIP code.
TEST(SheetReading, TruthValuesReadAsTrueAndFalse) {
  const SheetRead sheet = read_one_sheet(
      "S", json::array({json::array(),
                        row({{'A', "ACME CARE"}, {'C', true}, {'D', "1 Main St"}, {'G', false}})}));
  ASSERT_EQ(sheet.practices.size(), 1U);
  EXPECT_EQ(sheet.practices[0].practice.phone, "true");
  EXPECT_EQ(sheet.practices[0].practice.zip, "false");
}

// Trimming works on both ends and leaves the space inside "ACME CARE" alone. U+200B and U+180E are
// invisible but do not count as white space, so the city keeps them.
TEST(SheetReading, TrimsTheWhiteSpaceOfEveryScriptButNotOtherInvisibleCharacters) {
  const SheetRead sheet = read_one_sheet(
      "S", json::array({json::array(), row({{'A', "\u00A0\u1680ACME CARE\u2028\u2029"},
                                            {'D', "\t\v\f\r\n 1 Main St\u2000\u200A\u202F\u205F"},
                                            {'E', "\u200BRye\u180E"}})}));
  ASSERT_EQ(sheet.practices.size(), 1U);
  EXPECT_EQ(sheet.practices[0].practice.name, "ACME CARE");
  EXPECT_EQ(sheet.practices[0].practice.street, "1 Main St");
  EXPECT_EQ(sheet.practices[0].practice.city, "\u200BRye\u180E");
}

}  // namespace
}  // namespace quorvel::testing
