/*
 * Checks that templates are listed in a fixed order, inserted without merging, updated in place,
 * and unaffected when an identifier matches nothing. Each test calls the commands on the fixture's
 * state and mostly compares what get_templates then answers, while direct SQL through the fixture
 * prepares or reads what the commands do not expose. The tests start from the six default
 * templates, so the expected identifiers depend on those being present.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"

namespace quorvel {
namespace {

using TemplateCommands = CommandTest;

std::vector<std::string> listed_keys(DbState& state) {
  std::vector<std::string> keys;
  for (const Template& template_ : ok(get_templates(state))) {
    keys.push_back(template_.category + "/" + template_.title + "#" +
                   std::to_string(*template_.id));
  }
  return keys;
}

// Byte order puts upper case before lower case: R is 0x52 and c is 0x63, so "care coord." follows
// "RN".
TEST_F(TemplateCommands, FreshFileListsTheDefaultsByCategoryThenTitleByteWise) {
  std::vector<std::string> titles;
  for (const Template& template_ : ok(get_templates(*state_))) titles.push_back(template_.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"DO", "MD", "NP", "OM", "RN", "care coord."}));
}

TEST_F(TemplateCommands, InsertsAreNeverMergedAndEmptyKeysComeFirst) {
  side_.exec("DELETE FROM templates");
  const Template twin{std::nullopt, "Pediatrician", "MD", "s", "b"};
  const auto first = ok(upsert_template(*state_, twin));
  const auto second = ok(upsert_template(*state_, twin));
  const auto blank = ok(upsert_template(*state_, Template{std::nullopt, "", "", "", ""}));
  const auto lower =
      ok(upsert_template(*state_, Template{std::nullopt, "Pediatrician", "md", "", ""}));
  // The six defaults took 1 to 6, and deleting them does not free those numbers, so the next
  // insert gets 7.
  EXPECT_EQ(first, 7);
  EXPECT_EQ(listed_keys(*state_),
            (std::vector<std::string>{"/#" + std::to_string(blank),
                                      "Pediatrician/MD#" + std::to_string(first),
                                      "Pediatrician/MD#" + std::to_string(second),
                                      "Pediatrician/md#" + std::to_string(lower)}));
}

TEST_F(TemplateCommands, UpdateStoresTextExactlyAndMovesUpdatedAt) {
  Template template_{std::nullopt, "Family", "NP", "Hi {{practice_name}}",
                     "Line one\r\n\tLine \"two\" {{unknown_tag}} \xE2\x9C\x93"};
  template_.id = ok(upsert_template(*state_, template_));
  // Backdating makes the later check independent of how quickly the update follows the insert.
  side_.exec("UPDATE templates SET updated_at='2000-01-01 00:00:00'");
  template_.subject = "Changed {{last_name}}";
  EXPECT_EQ(ok(upsert_template(*state_, template_)), *template_.id);

  const auto templates = ok(get_templates(*state_));
  const auto stored = std::find_if(templates.begin(), templates.end(),
                                   [&](const Template& t) { return t.id == template_.id; });
  ASSERT_NE(stored, templates.end());
  EXPECT_EQ(stored->subject, template_.subject);
  EXPECT_EQ(stored->body, template_.body);
  EXPECT_NE(text("SELECT updated_at FROM templates WHERE id=" + std::to_string(*template_.id)),
            "2000-01-01 00:00:00");
}

TEST_F(TemplateCommands, MissingIdentifiersChangeNothing) {
  const auto before = listed_keys(*state_);
  ok(delete_template(*state_, 3));
  EXPECT_TRUE(delete_template(*state_, 3).has_value());
  // Saving under an identifier that no longer exists answers that identifier but adds no row, as
  // the list comparison below shows.
  EXPECT_EQ(ok(upsert_template(*state_, Template{3, "X", "Y", "", ""})), 3);
  auto expected = before;
  // The list begins DO (2), MD (1), NP (3), hence position 2.
  expected.erase(expected.begin() + 2);  // NP, identifier 3
  EXPECT_EQ(listed_keys(*state_), expected);
}

}  // namespace
}  // namespace quorvel
