/*
 * Feeds byte strings to read_delimited_file and compares its JSON answer, or the start of its
 * error message, with expected values. Three tables of cases cover decoding with separator
 * detection, quoting, and refused input; each loop attaches the case's description to its checks,
 * so a failure names the case. Accepted input is checked through the first entry of "sheets",
 * whose rows are arrays of cells with null for an empty value.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "csv/delimited_file.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using testing::text_of;

// Rows as the reader answers them: an array of arrays of cells.
nlohmann::json rows(std::initializer_list<std::vector<nlohmann::json>> list) {
  // An explicit array keeps an empty list as [] where a default-made json value would be null.
  nlohmann::json out = nlohmann::json::array();
  for (const std::vector<nlohmann::json>& row : list) {
    out.push_back(nlohmann::json(row));
  }
  return out;
}

// UTF-16 bytes of ASCII-and-Latin-1 text, each character as two bytes in the given order.
std::string utf16(const std::u16string& text, bool little_endian) {
  std::string bytes = little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFFU);
    const char high = static_cast<char>(unit >> 8U);
    // For U+00EB the pair is EB 00 in little-endian order and 00 EB in big-endian order. The brace
    // form keeps the zero byte, at which a C string would end.
    bytes += little_endian ? std::string{low, high} : std::string{high, low};
  }
  return bytes;
}

struct DecodingCase {
  const char* what;
  std::string bytes;
  nlohmann::json rows;
};

TEST(DelimitedFile, EveryEncodingAndSeparatorGivesTheSameRows) {
  const nlohmann::json expected = rows({{"Practice", "City"}, {"Zoë's Clinic", "Malmö"}});
  // Splitting the literal after \x93 ends the hex escape, which would otherwise take the B and e
  // of "Best" as further digits. The Windows-1252 cases are not valid UTF-8 and carry no
  // byte-order mark, so the reader has to tell them apart by content.
  const std::vector<DecodingCase> cases{
      {"UTF-8", "Practice,City\nZo\xC3\xAB's Clinic,Malm\xC3\xB6\n", expected},
      {"UTF-8 with byte-order mark",
       "\xEF\xBB\xBFPractice,City\r\nZo\xC3\xAB's Clinic,Malm\xC3\xB6", expected},
      {"UTF-16 little-endian", utf16(u"Practice;City\r\nZo\u00EB's Clinic;Malm\u00F6\r\n", true),
       expected},
      {"UTF-16 big-endian", utf16(u"Practice\tCity\nZo\u00EB's Clinic\tMalm\u00F6\n", false),
       expected},
      {"Windows-1252", "Practice;City\r\nZo\xEB's Clinic;Malm\xF6\r\n", expected},
      {"Windows-1252 quotes and euro",
       "Practice,City\n\x93"
       "Best\x94 Care \x80,Malm\xF6\n",
       rows({{"Practice", "City"}, {"\u201CBest\u201D Care \u20AC", "Malm\u00F6"}})},
      {"tab-separated", "Practice\tCity\nZo\xC3\xAB's Clinic\tMalm\xC3\xB6\n", expected},
      {"semicolons, commas inside values",
       "Practice;City\n\"Zo\xC3\xAB's Clinic, Inc\";Malm\xC3\xB6\n",
       rows({{"Practice", "City"}, {"Zoë's Clinic, Inc", "Malmö"}})},
      {"old Mac line ends", "Practice,City\rZo\xC3\xAB's Clinic,Malm\xC3\xB6\r", expected},
  };
  for (const DecodingCase& c : cases) {
    const Result<std::string> answer = read_delimited_file(c.bytes, "Pediatrics");
    // Stops the test on an error, because the next line dereferences the answer.
    ASSERT_TRUE(answer.has_value()) << c.what << ": " << text_of(answer);
    const nlohmann::json sheet = nlohmann::json::parse(*answer).at("sheets").at(0);
    EXPECT_EQ(sheet.at("name"), "Pediatrics") << c.what;
    EXPECT_EQ(sheet.at("rows"), c.rows) << c.what;
  }
}

struct QuotingCase {
  const char* what;
  const char* text;
  nlohmann::json rows;
};

TEST(DelimitedFile, QuotedValuesKeepSeparatorsQuotesAndLineBreaks) {
  // An empty value gives null whether it is written as nothing or as a pair of quotes, and a blank
  // line becomes a row of nulls as wide as the others. The detection case has two commas inside
  // quotes against one semicolon outside, and the semicolon wins.
  const std::vector<QuotingCase> cases{
      {"quoted separator", "a,\"b,c\",d\n", rows({{"a", "b,c", "d"}})},
      {"doubled quotes", "\"say \"\"hi\"\"\",x\n", rows({{"say \"hi\"", "x"}})},
      {"line breaks inside quotes", "\"line 1\r\nline 2\nline 3\",x\ny,z\n",
       rows({{"line 1\r\nline 2\nline 3", "x"}, {"y", "z"}})},
      {"empty values are empty cells", "a,,\"\"\n,b,\n",
       rows({{"a", nullptr, nullptr}, {nullptr, "b", nullptr}})},
      {"short rows are filled out", "a,b,c\nd\n", rows({{"a", "b", "c"}, {"d", nullptr, nullptr}})},
      {"blank lines stay rows", "a,b\n\nc,d\n", rows({{"a", "b"}, {nullptr, nullptr}, {"c", "d"}})},
      {"a quote inside an unquoted value is text", "5\" ruler,x\n", rows({{"5\" ruler", "x"}})},
      {"spaces are kept", " a , b \n", rows({{" a ", " b "}})},
      {"no line break at the end", "a,b", rows({{"a", "b"}})},
      {"separator in quotes does not count for detection", "\"a,b,c\";d\n", rows({{"a,b,c", "d"}})},
      {"empty file", "", nlohmann::json::array()},
  };
  for (const QuotingCase& c : cases) {
    const Result<std::string> answer = read_delimited_file(c.text, "Sheet");
    ASSERT_TRUE(answer.has_value()) << c.what << ": " << text_of(answer);
    EXPECT_EQ(nlohmann::json::parse(*answer).at("sheets").at(0).at("rows"), c.rows) << c.what;
  }
}

struct MalformedCase {
  const char* what;
  std::string bytes;
  const char* message;
};

TEST(DelimitedFile, AMalformedFileIsRefusedWithItsLine) {
  const std::vector<MalformedCase> cases{
      {"quote never closed", "a,b\nc,\"open\nd,e\n",
       "The file ends inside a quoted value that starts on line 2; a closing quote (\") is "
       "missing."},
      {"text after a closing quote", "a,b\n\"x\ny\"z,w\n",
       "Line 3 has text after the closing quote of a value; a quote inside a quoted value must "
       "be doubled (\"\")."},
      {"UTF-16 cut in half",
       std::string("\xFF\xFE"
                   "a\0,",
                   5),
       "The file starts as UTF-16 text but cannot be read as such"},
      {"a value past the text limit", std::string(300 * 1024, 'x'),
       "Line 1 holds a value longer than 256 KiB."},
  };
  for (const MalformedCase& c : cases) {
    const Result<std::string> answer = read_delimited_file(c.bytes, "Sheet");
    ASSERT_FALSE(answer.has_value()) << c.what;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the message may continue after the expected text.
    EXPECT_EQ(answer.error().message.rfind(c.message, 0), 0U)
        << c.what << ": " << answer.error().message;
  }
}

}  // namespace
}  // namespace quorvel
