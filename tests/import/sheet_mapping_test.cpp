// The mapping step's calls through the bridge on a real database: a sheet's columns with their
// guessed fields and first rows, a mapping chosen for it (every contact put in one practice,
// one category), and the mapping remembered for the next file with the same headers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/bridge/bridge_fixture.hpp"
#include "tests/support/base64_text.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using nlohmann::json;
using testing::base64;
using testing::text_of;

// No practice column: each contact must be put in a practice the user chooses.
const std::string kNoPracticeColumn =
    "Name,E-Mail,Mobile,Met at\n"
    "Ann Lee,ann@x.org,555-0101,booth\n"
    "Bo Ray,bo@x.org,,talk\n";

class SheetMappingTest : public testing::BridgeFixture {
 protected:
  std::string preview(const std::string& text, const std::string& sheet = "Leads") {
    const CallResult answer =
        call("host.preview_delimited", json{{"data", base64(text)}, {"sheet", sheet}}.dump());
    EXPECT_TRUE(answer.has_value()) << text_of(answer);
    return answer ? json::parse(*answer)["preview"].dump() : "0";
  }

  json columns(const std::string& number) {
    const CallResult answer =
        call("host.sheet_columns", R"({"preview":)" + number + R"(,"sheet":0})");
    EXPECT_TRUE(answer.has_value()) << text_of(answer);
    return answer ? json::parse(*answer) : json();
  }
};

TEST_F(SheetMappingTest, ShowsTheGuessesThenReadsTheSheetByTheChosenMappingAndRemembersIt) {
  const std::string number = preview(kNoPracticeColumn);
  EXPECT_EQ(columns(number),
            json::parse(R"({"headers":["Name","E-Mail","Mobile","Met at"],)"
                        R"("fields":["full_name","email","contact_phone","ignore"],)"
                        R"("rows":[["Ann Lee","ann@x.org","555-0101","booth"],)"
                        R"(["Bo Ray","bo@x.org","","talk"]],)"
                        R"("source":"guessed","all_in":"","category":""})"));

  // "Put them all in…" a practice, one category for all, the last column as notes.
  const CallResult mapped = call(
      "host.map_sheet", json{{"preview", json::parse(number)},
                             {"sheet", 0},
                             {"fields", {"full_name", "email", "contact_phone", "contact_notes"}},
                             {"all_in", "Conference 2027"},
                             {"category", "Events"}}
                            .dump());
  ASSERT_TRUE(mapped.has_value()) << text_of(mapped);
  EXPECT_EQ(json::parse(*mapped),
            json::parse(R"({"name":"Leads","selected":true,"practices":1,"contacts":2})"));
  const json listed =
      json::parse(*call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})"));
  ASSERT_EQ(listed.size(), 1U);
  EXPECT_EQ(listed[0]["practice"]["name"], "Conference 2027");
  EXPECT_EQ(listed[0]["practice"]["category"], "Events");
  EXPECT_EQ(listed[0]["contacts"][1]["first_name"], "Bo");
  EXPECT_EQ(listed[0]["contacts"][1]["notes"], "talk");
  EXPECT_EQ(columns(number)["source"], "chosen");
  EXPECT_EQ(columns(number)["all_in"], "Conference 2027");

  // The next file with these headers (letter case and spaces aside) starts from the mapping.
  const std::string next = preview(" name ,e-mail,MOBILE,Met at\nCy Ng,cy@x.org,,dinner\n");
  const json again = columns(next);
  EXPECT_EQ(again["source"], "remembered");
  EXPECT_EQ(again["fields"],
            json::parse(R"(["full_name","email","contact_phone","contact_notes"])"));
  // Other headers are guessed afresh.
  EXPECT_EQ(columns(preview("Name,E-Mail\nCy Ng,cy@x.org\n"))["source"], "guessed");
}

TEST_F(SheetMappingTest, ChooseColumnsReadsASheetOfAFixedLayoutByTheMappingInstead) {
  const std::string number = preview(
      "Name,Title,Phone,Street,City\nACME PEDIATRICS,,555-0100,1 Main St,Rye\nAnn Lee,MD,555\n",
      "Pediatrician");
  const json shown = columns(number);
  EXPECT_EQ(shown["fields"],
            json::parse(R"(["full_name","title","contact_phone","street","city"])"));
  const CallResult mapped =
      call("host.map_sheet",
           json{{"preview", json::parse(number)},
                {"sheet", 0},
                {"fields", {"practice_name", "ignore", "practice_phone", "street", "city"}}}
               .dump());
  ASSERT_TRUE(mapped.has_value()) << text_of(mapped);
  // Each row is now a practice of its own with nobody in it; the category is the sheet's name.
  EXPECT_EQ(json::parse(*mapped)["practices"], 2);
  EXPECT_EQ(json::parse(*mapped)["contacts"], 0);
  const json listed =
      json::parse(*call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})"));
  EXPECT_EQ(listed[0]["practice"]["category"], "Pediatrician");
}

TEST_F(SheetMappingTest, RefusesABadMappingAndKeepsTheSheetAsItWas) {
  const std::string number = preview(kNoPracticeColumn);
  struct Case {
    std::string args;
    const char* expected;  // a part of the refusal
  };
  const std::string at = R"({"preview":)" + number + R"(,"sheet":0,)";
  const std::vector<Case> cases{
      {at + R"("fields":["full_name","email","contact_phone"]})", "the sheet has 4 columns, not 3"},
      {at + R"("fields":["full_name","email","phone","ignore"]})", "no field is named \"phone\""},
      {at + R"("fields":["full_name","email",1,"ignore"]})", "`fields`"},
      {at + R"("fields":["full_name","email","contact_phone","ignore"],"all_in":2})", "`all_in`"},
      {R"({"preview":)" + number + R"(,"sheet":-1,"fields":[]})", "the file has no sheet 0"},
      {R"({"preview":)" + number + R"(,"sheet":1,"fields":[]})", "the file has no sheet 2"},
      {R"({"preview":)" + number + R"(,"fields":[]})", "`sheet`"},
  };
  for (const Case& refused : cases) {
    const CallResult answer = call("host.map_sheet", refused.args);
    EXPECT_FALSE(answer.has_value()) << refused.args;
    EXPECT_NE(text_of(answer).find(refused.expected), std::string::npos)
        << refused.args << ": " << text_of(answer);
  }
  EXPECT_EQ(columns(number)["source"], "guessed");
  EXPECT_EQ(
      text_of(call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})")),
      "[]");
}

}  // namespace
}  // namespace quorvel
