#include "json/json_number.hpp"
#include "json/json_string.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

#include "tests/support/case_label.hpp"

namespace quorvel {
namespace {

std::string replacements(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xEF\xBF\xBD";  // U+FFFD
  return text;
}

struct Escape {
  const char* label;
  std::string text;
  std::string written;  // between the quotes
};

class JsonStringWriter : public ::testing::TestWithParam<Escape> {};

TEST_P(JsonStringWriter, WritesValidJsonThatReadsBackAsUnicodeText) {
  const Escape& example = GetParam();
  std::string json;
  append_json_string(json, example.text);
  EXPECT_EQ(json, "\"" + example.written + "\"");
  EXPECT_EQ(json_string_bytes(example.text), json.size());
  // nlohmann refuses invalid UTF-8, so parsing also proves the output is valid. What is read
  // back is the text itself, or the text with its broken bytes replaced.
  const bool replaced = example.written.find(replacements(1)) != std::string::npos;
  EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(),
            replaced ? example.written : example.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringWriter,
    ::testing::Values(
        Escape{"Plain", "Hello, world", "Hello, world"}, Escape{"Empty", "", ""},
        Escape{"QuoteAndBackslash", R"(say "hi" \o/)", R"(say \"hi\" \\o/)"},
        Escape{"ShortEscapes", "a\nb\rc\td\be\ff", R"(a\nb\rc\td\be\ff)"},
        Escape{"OtherControls", std::string("\x01\x1f\0bell\x07\x7f", 9),
               "\\u0001\\u001f\\u0000bell\\u0007\x7f"},
        // Long enough for the eight-bytes-at-a-time path, with the escape past its first word.
        Escape{"LongPlainRunThenEscape", "abcdefghijklmnop\"", R"(abcdefghijklmnop\")"},
        Escape{"Utf8PassesThrough", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8",
               "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8"},
        Escape{"StrayContinuation", "a\x80z", "a" + replacements(1) + "z"},
        Escape{"StrayByteInLongText", "bad \xFF byte in a longer text",
               "bad " + replacements(1) + " byte in a longer text"},
        Escape{"TruncatedSequence", "a\xE2\x82", "a" + replacements(2)},
        Escape{"CutAtTheEnd", "cut \xC3", "cut " + replacements(1)},
        // Each byte that starts no well-formed sequence becomes one U+FFFD.
        Escape{"Overlong", "\xC0\xAF\xE0\x80\xAF", replacements(5)},
        Escape{"Surrogate", "\xED\xA0\x80", replacements(3)},
        Escape{"AboveUnicode", "\xF4\x90\x80\x80", replacements(4)}),
    testing::CaseLabel{});

TEST(JsonNumberWriter, WritesTheShortestNumberThatReadsBackTheSame) {
  struct Case {
    double value;
    const char* json;
  };
  const std::vector<Case> cases = {
      {5551234567.0, "5551234567"},
      {9145550100.0, "9145550100"},
      {6830.0, "6830"},
      {0.1, "0.1"},
      {45292.5, "45292.5"},
      {-0.0015, "-0.0015"},
      {1e21, "1e+21"},
      {1.0 / 3.0, "0.3333333333333333"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
  };
  for (const Case& c : cases) {
    std::string out;
    append_json_number(out, c.value);
    EXPECT_EQ(out, c.json);
  }
}

}  // namespace
}  // namespace quorvel
