#include "json/json_outline.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "json/json_document.hpp"

namespace quorvel {
namespace {

// Whether the outline and every element of its lists read: the text read as JSON, piece by
// piece.
bool reads_piece_by_piece(const std::string& text) {
  std::optional<JsonOutline> outline = JsonOutline::parse(text);
  if (!outline) {
    return false;
  }
  for (std::size_t list = 0; list < outline->list_count(); ++list) {
    if (!outline->each_element(list, [](const JsonValue& /*element*/) {})) {
      return false;
    }
  }
  return true;
}

// Each list's elements as compact JSON, in order.
std::vector<std::vector<std::string>> elements_of(JsonOutline& outline) {
  std::vector<std::vector<std::string>> lists(outline.list_count());
  for (std::size_t list = 0; list < lists.size(); ++list) {
    EXPECT_TRUE(outline.each_element(
        list, [&](const JsonValue& element) { lists[list].push_back(simdjson::minify(element)); }));
  }
  return lists;
}

// Values valid and not, each tried as the whole text and at the places an outline cuts at.
const std::vector<std::string> kValues{
    "{}",
    "[]",
    " [ ] ",
    R"("a,b]}[{\"")",
    R"(["\\",["]"]])",
    R"(["\\\"],",["\\\\"]])",
    R"(["a\\\\\"]"])",
    R"({"a":[1,{"b":[2,[3]]}]})",
    "-0",
    "[18446744073709551616]",
    "\xEF\xBB\xBF{}",
    std::string(3000, '[') + std::string(3000, ']'),
    "",
    "tru",
    "01",
    "1e999",
    "[1,]",
    "[,1]",
    "[1 2]",
    "{\"a\":1,}",
    "[1}",
    "{\"a\":[1]]",
    "[\"\xff\"]",
    R"(["\ud800"])",
    "[\"a\x01\"]",
    std::string("[\"a\0\"]", 6),
    R"(["unclosed)",
    R"(["\"])",
    "{}x",
};

TEST(JsonOutline, ReadsPieceByPieceExactlyWhenTheWholeTextReads) {
  for (const std::string& value : kValues) {
    for (const std::string& text : {
             value,
             R"({"list":[)" + value + "]}",
             R"({"list":[1,)" + value + ",2]}",
             R"({"list":[)" + value + R"(],"other":[3]})",
             R"({"value":)" + value + R"(,"list":[1]})",
             R"({"list":[{"inner":[)" + value + "]}]}",
             "[" + value + "]",
             R"({"list":[1])" + value + "}",
         }) {
      EXPECT_EQ(reads_piece_by_piece(text), JsonDocument::parse(text).has_value()) << text;
    }
  }
}

TEST(JsonOutline, ReadsTheRootsListsElementByElementInTheOrderOfTheText) {
  const std::string text = R"({"a":[1,"two"],"b":{"c":[3]},"d":[[4],{"e":[5]}],"f":[ ]})";
  std::optional<JsonOutline> outline = JsonOutline::parse(text);
  ASSERT_TRUE(outline);
  EXPECT_EQ(simdjson::minify(outline->root()), R"({"a":[],"b":{"c":[3]},"d":[],"f":[]})");
  const std::vector<std::vector<std::string>> expected{
      {"1", R"("two")"}, {"[4]", R"({"e":[5]})"}, {}};
  EXPECT_EQ(elements_of(*outline), expected);
}

TEST(JsonOutline, StopsAtTheFirstElementThatIsNoJson) {
  std::optional<JsonOutline> outline = JsonOutline::parse(R"({"a":[1,tru,3]})");
  ASSERT_TRUE(outline);
  std::vector<std::string> seen;
  EXPECT_FALSE(outline->each_element(
      0, [&](const JsonValue& element) { seen.push_back(simdjson::minify(element)); }));
  EXPECT_EQ(seen, std::vector<std::string>{"1"});
}

TEST(JsonOutline, ATextWhoseRootIsNoObjectIsItsOwnOutline) {
  std::optional<JsonOutline> outline = JsonOutline::parse(R"([[1],{"a":[2]}])");
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->list_count(), 0U);
  EXPECT_EQ(simdjson::minify(outline->root()), R"([[1],{"a":[2]}])");
}

}  // namespace
}  // namespace quorvel
