#include "json/json_outline.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "json/json_document.hpp"

namespace quorvel {
namespace {

// Whether the outline and every element it set aside read: the text read as JSON, piece by
// piece.
bool reads_piece_by_piece(const std::string& text) {
  std::optional<JsonOutline> outline = JsonOutline::parse(text);
  if (!outline) {
    return false;
  }
  for (std::size_t number = 0; number < outline->element_count(); ++number) {
    if (!outline->element(number)) {
      return false;
    }
  }
  return true;
}

// Values valid and not, each tried as the whole text and at the places an outline cuts at.
const std::vector<std::string> kValues{
    "{}",
    "[]",
    " [ ] ",
    R"("a,b]}[{\"")",
    R"(["\\",["]"]])",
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

TEST(JsonOutline, SetsAsideTheElementsOfTheRootsListsOnlyNumberedInOrder) {
  const std::string text = R"({"a":[1,"two"],"b":{"c":[3]},"d":[[4],{"e":[5]}],"f":[]})";
  std::optional<JsonOutline> outline = JsonOutline::parse(text);
  ASSERT_TRUE(outline);
  ASSERT_EQ(outline->element_count(), 4U);
  const simdjson::dom::object root = outline->root().get_object().value_unsafe();
  EXPECT_EQ(simdjson::minify(root["b"].value_unsafe()), R"({"c":[3]})");
  const simdjson::dom::array d = root["d"].get_array().value_unsafe();
  ASSERT_EQ(d.size(), 2U);
  EXPECT_EQ(JsonOutline::element_number(d.at(1).value_unsafe()), 3U);
  const std::vector<std::string> elements{"1", R"("two")", "[4]", R"({"e":[5]})"};
  for (std::size_t number = 0; number < elements.size(); ++number) {
    const std::optional<JsonValue> element = outline->element(number);
    ASSERT_TRUE(element) << number;
    EXPECT_EQ(simdjson::minify(*element), elements[number]);
  }
}

TEST(JsonOutline, ATextWhoseRootIsNoObjectIsItsOwnOutline) {
  std::optional<JsonOutline> outline = JsonOutline::parse(R"([[1],{"a":[2]}])");
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->element_count(), 0U);
  EXPECT_EQ(simdjson::minify(outline->root()), R"([[1],{"a":[2]}])");
}

}  // namespace
}  // namespace quorvel
