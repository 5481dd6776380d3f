#include "json/json_number.hpp"
#include "json/json_string.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace quorvel {
namespace {

TEST(JsonWriter, EscapesTextAndReplacesBytesThatAreNotUtf8) {
  struct Case {
    std::string text;
    std::string json;
  };
  const std::vector<Case> cases = {
      {"plain", R"("plain")"},
      {"quote \" and \\", R"("quote \" and \\")"},
      {"tab\tline\nreturn\r", R"("tab\tline\nreturn\r")"},
      {"back\bfeed\f", R"("back\bfeed\f")"},
      {std::string("nul\0bell\x07", 9), R"("nul\u0000bell\u0007")"},
      {"Tomás 😀", "\"Tomás 😀\""},
      {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
      {"cut \xC3", "\"cut \xEF\xBF\xBD\""},
      {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"beyond \xF4\x90\x80\x80", "\"beyond \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.json);
  }
}

TEST(JsonWriter, WritesTheShortestNumberThatReadsBackTheSame) {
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
