/*
 * Pins down which texts JsonDocument accepts and what its values read as. A table of labelled
 * texts covers acceptance, one test for each row, and separate tests cover repeated keys, integers
 * too large for 64 bits and the names of the value kinds.
 */
#include "json/json_document.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/case_label.hpp"

namespace quorvel {
namespace {

// nested(2) gives "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct TextCase {
  const char* label;
  std::string text;
  bool valid;
};

class JsonText : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonText, IsReadOnlyWhenItIsExactlyOneJsonValue) {
  EXPECT_EQ(JsonDocument::parse(GetParam().text).has_value(), GetParam().valid);
}

// The texts with a NUL are built with an explicit length, 10 and 6 bytes, because a plain literal
// would end at the NUL and hide what follows it. Some rows mark a boundary: 18446744073709551615
// is the largest unsigned 64-bit integer and the next row is one above it. A number too small for
// a double, 1e-400, is accepted, while one too large, 1e999, is refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonText,
    ::testing::Values(
        TextCase{"EmptyObject", "{}", true}, TextCase{"WhitespaceAround", " \t\r\n{} \n", true},
        TextCase{"ByteOrderMarkFirst", "\xEF\xBB\xBF{}", true},
        TextCase{"EscapedNul", R"(["\u0000"])", true},
        TextCase{"RepeatedKey", R"({"a":1,"a":2})", true}, TextCase{"NegativeZero", "-0", true},
        TextCase{"TinyFloat", "1e-400", true},
        TextCase{"LargestUnsigned", "18446744073709551615", true},
        TextCase{"IntegerBeyond64Bits", "[18446744073709551616]", true},
        TextCase{"NegativeBeyond64Bits", "[-9223372036854775809]", true},
        TextCase{"DeepNesting", nested(5000), true}, TextCase{"Empty", "", false},
        TextCase{"OnlyWhitespace", " ", false}, TextCase{"TrailingGarbage", "{}x", false},
        TextCase{"TwoValues", "{} {}", false},
        TextCase{"NulAfterTheValue", std::string("{}\0garbage", 10), false},
        TextCase{"NulInsideAString", std::string("[\"a\0\"]", 6), false},
        TextCase{"TrailingComma", "[1,]", false}, TextCase{"KeyWithoutValue", R"({"a"})", false},
        TextCase{"SingleQuotes", "{'a':1}", false}, TextCase{"LeadingZero", "01", false},
        TextCase{"LongLeadingZero", "012345678901234567890123", false},
        TextCase{"LongIntegerThenGarbage", "123456789012345678901234567890x", false},
        TextCase{"BareFraction", "1.", false}, TextCase{"NotANumber", "[NaN]", false},
        TextCase{"FloatOverflow", "1e999", false},
        TextCase{"LoneHighSurrogate", R"(["\ud800"])", false},
        TextCase{"LoneLowSurrogate", R"(["\udc00"])", false},
        TextCase{"ControlCharacter", "[\"a\x01\"]", false},
        TextCase{"InvalidUtf8", "[\"\xff\"]", false},
        TextCase{"EncodedSurrogate", "[\"\xed\xa0\x80\"]", false},
        TextCase{"Unclosed", R"({"a":[1)", false}),
    testing::CaseLabel{});

TEST(JsonDocument, TheLastOfARepeatedKeyCounts) {
  const auto document = JsonDocument::parse(R"({"a":1,"b":true,"a":"last"})");
  ASSERT_TRUE(document);
  // The wanted key stands both before and after another one, so a search that stopped at the first
  // match would find the number 1 and fail.
  const std::optional<JsonValue> a = find_key(document->root().get_object().value(), "a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->get_string().value(), "last");
  EXPECT_FALSE(find_key(document->root().get_object().value(), "c"));
}

TEST(JsonDocument, IntegersBeyond64BitsReadAsFloatingPointOutsideStringsOnly) {
  // The string has an escaped quote right before the digits: a scan that took it for the end of
  // the string would treat the digits as a number. The 7 shows that an ordinary integer beside the
  // large ones still reads as an integer.
  const auto document = JsonDocument::parse(
      R"(["a\"18446744073709551616", 18446744073709551616, -9223372036854775809, 7])");
  ASSERT_TRUE(document);
  const simdjson::dom::array values = document->root().get_array().value();
  ASSERT_EQ(values.size(), 4U);
  EXPECT_EQ(values.at(0).get_string().value(), "a\"18446744073709551616");
  EXPECT_EQ(values.at(1).get_double().value(), 18446744073709551616.0);
  // A double can't hold this value exactly; the text and the literal both round to
  // -9223372036854775808, so they compare equal.
  EXPECT_EQ(values.at(2).get_double().value(), -9223372036854775809.0);
  EXPECT_EQ(values.at(3).get_int64().value(), 7);
}

TEST(JsonDocument, NamesTheKindsOfValues) {
  // The three numbers are a signed integer, one that fits only unsigned 64 bits and a fraction.
  // simdjson gives each its own type, but the name must be the same.
  const auto document =
      JsonDocument::parse(R"([null, true, 1, 18446744073709551615, 1.5, "s", [], {}])");
  ASSERT_TRUE(document);
  const simdjson::dom::array values = document->root().get_array().value();
  std::vector<std::string> names;
  for (const JsonValue value : values) {
    names.emplace_back(json_type_name(value));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"null", "boolean", "number", "number", "number",
                                             "string", "array", "object"}));
}

}  // namespace
}  // namespace quorvel
