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

// UTF-16 bytes of ASCII-and-Latin-1 text, each character as two bytes in the given order,
// after the byte-order mark unless `marked` is false.
std::string utf16(const std::u16string& text, bool little_endian, bool marked = true) {
  std::string bytes = !marked ? "" : little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t unit : text) {
    const char low = static_cast<char>(unit & 0xFFU);
    const char high = static_cast<char>(unit >> 8U);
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
      {"UTF-16 little-endian without a mark",
       utf16(u"Practice;City\r\nZo\u00EB's Clinic;Malm\u00F6\r\n", true, false), expected},
      {"UTF-16 big-endian without a mark",
       utf16(u"Practice,City\nZo\u00EB's Clinic,Malm\u00F6\n", false, false), expected},
      {"UTF-8 with a NUL byte in a value",
       std::string("Practice,City\nZo\xC3\xAB's Clinic,Malm\xC3\xB6\0\n", 36),
       rows({{"Practice", "City"}, {"Zo\u00EB's Clinic", std::string("Malm\u00F6\0", 7)}})},
  };
  for (const DecodingCase& c : cases) {
    const Result<std::string> answer = read_delimited_file(c.bytes, "Pediatrics");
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
      {"a quote inside an unquoted header value does not hide the separators",
       "Size 12\";Name\n1;Jane\n", rows({{"Size 12\"", "Name"}, {"1", "Jane"}})},
      {"doubled quotes in a quoted header value", "\"a \"\"b\"\";c\";d\n",
       rows({{"a \"b\";c", "d"}})},
      // Excel writes the separator it used on a first line of its own when it is not the
      // locale's; that line is no data.
      {"sep= line names the separator", "sep=;\na,b;c\n", rows({{"a,b", "c"}})},
      {"sep= line with CRLF and comma", "sep=,\r\na;b,c\r\n", rows({{"a;b", "c"}})},
      {"sep= line in capitals, another separator", "SEP=|\na|b\n", rows({{"a", "b"}})},
      {"sep= alone", "sep=;", nlohmann::json::array()},
      {"sep= further down is data", "a,b\nsep=;\n", rows({{"a", "b"}, {"sep=;", nullptr}})},
      {"sep= with more after it is data", "sep=;x,y\n", rows({{"sep=;x", "y"}})},
      {"leading blank lines do not decide the separator", "\r\n\na;b\nc;d\n",
       rows({{nullptr, nullptr}, {nullptr, nullptr}, {"a", "b"}, {"c", "d"}})},
  };
  for (const QuotingCase& c : cases) {
    const Result<std::string> answer = read_delimited_file(c.text, "Sheet");
    ASSERT_TRUE(answer.has_value()) << c.what << ": " << text_of(answer);
    EXPECT_EQ(nlohmann::json::parse(*answer).at("sheets").at(0).at("rows"), c.rows) << c.what;
  }
}

// `lines` lines of `values` empty values each.
std::string separators_only(std::size_t lines, std::size_t values) {
  std::string line(values - 1, ',');
  line += '\n';
  std::string text;
  for (std::size_t index = 0; index < lines; ++index) text += line;
  return text;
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
      {"text after a closing quote", "a,b\n\"x\"z,w\n",
       "Line 2 has text after the closing quote of a value; a quote inside a quoted value must "
       "be doubled (\"\")."},
      // The quote that was never closed is on the line where the value opened.
      {"a quote left open until a later quote", "a,b\n\"x,y\nc,d\ne,\"f\"\n",
       "Line 2 opens a quoted value that is not closed until line 4, where text follows the "
       "closing quote; a closing quote (\") may be missing on line 2."},
      {"lines counted after a sep= line", "sep=;\na;b\nc;\"open\n",
       "The file ends inside a quoted value that starts on line 3"},
      {"a workbook renamed .csv", std::string("PK\x03\x04\x14\0\0\0\x08\0", 10),
       "This is not a CSV file"},
      {"an Excel 97 file renamed .csv", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\x00\x00",
       "This is not a CSV file"},
      {"UTF-16 cut in half",
       std::string("\xFF\xFE"
                   "a\0,",
                   5),
       "The file is UTF-16 text but cannot be read as such"},
      {"a value past the text limit", std::string(300 * 1024, 'x'),
       "Line 1 holds a value longer than 256 KiB."},
      {"a byte that is not UTF-8 after the UTF-8 mark",
       "\xEF\xBB\xBFPractice,City\nJos\xC3\xA9,Rye\nJos\xE9,Rye\n",
       "The file is marked as UTF-8 text, but line 3 holds bytes that are not UTF-8."},
      {"nothing but line breaks", std::string(1'100'000, '\n'),
       "The file has more than 1048576 lines"},
      {"nothing but separators", separators_only(600, 10'000),
       "The file holds more than 5000000 values, empty ones included"},
      {"a line with more values than a sheet has columns", std::string(20'000, ';') + "\n",
       "Line 1 has more than 16384 values."},
  };
  for (const MalformedCase& c : cases) {
    const Result<std::string> answer = read_delimited_file(c.bytes, "Sheet");
    ASSERT_FALSE(answer.has_value()) << c.what;
    EXPECT_EQ(answer.error().message.rfind(c.message, 0), 0U)
        << c.what << ": " << answer.error().message;
  }
}

}  // namespace
}  // namespace quorvel
