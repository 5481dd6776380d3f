/*
 * Checks how rows become practices and contacts in the layout where both kinds keep their name in
 * column A. With no separate contact column, a row's kind follows from its name's letters and its
 * street cell, and other named rows join the practice above. Tests build JSON rows of kWidth
 * cells, read them as one sheet, and compare full records, names through layout, or contact
 * numbers per practice.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "tests/sheet_import/reader_answer.hpp"

namespace quorvel::testing {
namespace {

using nlohmann::json;

// The stacked layout's rows are 11 cells wide (A to K).
constexpr std::size_t kWidth = 11;
// "Name" is in mixed case, yet this row never shows up as a contact, since no practice stands
// above it.
const json kHeader =
    row({{'A', "Name"}, {'B', "Title"}, {'C', "Phone"}, {'D', "Street"}, {'J', "Email"}}, kWidth);
// Meets both conditions for a practice row, so the row after it has a practice to join if it turns
// out to be a contact.
const json kAcme = row({{'A', "ACME PEDIATRICS"}, {'D', "1 Main St"}}, kWidth);

// The sheet's name, "Family Medicine", is what the practices carry as their category.
std::vector<PracticeWithContacts> read_stacked_sheet(const json& rows) {
  return read_one_sheet("Family Medicine", rows).practices;
}

// Each practice's name with the first names of its contacts.
using Layout = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The two names are bound by reference to the pair just added, so pushing to first_names fills the
// result directly. A practice without contacts keeps an empty list.
Layout layout(const json& rows) {
  Layout result;
  for (const PracticeWithContacts& group : read_stacked_sheet(rows)) {
    auto& [name, first_names] =
        result.emplace_back(group.practice.name, std::vector<std::string>{});
    for (const Contact& contact : group.contacts) {
      first_names.push_back(contact.first_name);
    }
  }
  return result;
}

TEST(StackedLayout, GivesNothingForAnEmptySheetOrAHeaderAlone) {
  EXPECT_TRUE(read_stacked_sheet(json::array()).empty());
  EXPECT_TRUE(read_stacked_sheet(json::array({kHeader})).empty());
}

// The same column can count for one kind of row and not for the other: B and J are dropped on a
// practice row, D on a contact row, and K gives the practice's notes. The contact names show two
// forms: "Jane Smith, MD" loses what follows the comma and gets no title, while "Li Wong RN" gives
// the title RN.
TEST(StackedLayout, ReadsAPracticeRowAndItsContactRowsNumbersAsPlainDigits) {
  const json rows = json::array({
      kHeader,
      row({{'A', "CEDAR FAMILY HEALTH"},
           {'B', "ignored"},
           {'C', 2035550100},
           {'D', "5 Elm St"},
           {'E', "Stamford"},
           {'F', "CT"},
           {'G', 6901},
           {'J', "ignored@example.org"},
           {'K', "Walk-ins on Friday"}},
          kWidth),
      row({{'A', "Jane Smith, MD"},
           {'C', "(203) 555-0111"},
           {'D', "ignored"},
           {'J', "js@example.org"}},
          kWidth),
      row({{'A', "Li Wong RN"}, {'C', 2035550112}}, kWidth),
  });
  const std::vector<PracticeWithContacts> expected{{
      Practice{.id = std::nullopt,
               .name = "CEDAR FAMILY HEALTH",
               .type_ = "",
               .veeva_id = "",
               .phone = "2035550100",
               .street = "5 Elm St",
               .city = "Stamford",
               .state = "CT",
               .zip = "6901",
               .category = "Family Medicine",
               .notes = "Walk-ins on Friday"},
      {
          Contact{.id = std::nullopt,
                  .practice_id = 0,
                  .practice_name = std::nullopt,
                  .practice_category = std::nullopt,
                  .practice_city = std::nullopt,
                  .practice_state = std::nullopt,
                  .salutation = "",
                  .first_name = "Jane",
                  .last_name = "Smith",
                  .title = "",
                  .email = "js@example.org",
                  .phone = "(203) 555-0111",
                  .emailed = false,
                  .notes = "",
                  .last_emailed_at = std::nullopt},
          Contact{.id = std::nullopt,
                  .practice_id = 0,
                  .practice_name = std::nullopt,
                  .practice_category = std::nullopt,
                  .practice_city = std::nullopt,
                  .practice_state = std::nullopt,
                  .salutation = "",
                  .first_name = "Li",
                  .last_name = "Wong",
                  .title = "RN",
                  .email = "",
                  .phone = "2035550112",
                  .emailed = false,
                  .notes = "",
                  .last_emailed_at = std::nullopt},
      },
  }};
  const std::vector<PracticeWithContacts> groups = read_stacked_sheet(rows);
  EXPECT_EQ(groups, expected) << json_text(groups);
}

// The name must be the first entry of cells, because the expected result reads it from cells[0].
struct RowKindCase {
  const char* what;
  Cells cells;
  bool is_practice;
};

// A name is in capitals when upper-casing leaves it unchanged, so digits and punctuation do no
// harm, but one small letter does. It also needs at least four characters: three accented capitals
// take six bytes in UTF-8 and still fall short. The street is trimmed before it is checked, so one
// made of white space counts as none.
TEST(StackedLayout, ARowIsAPracticeRowWhenItsNameIsInCapitalsAndItHasAStreet) {
  const std::vector<RowKindCase> cases{
      {"a name in capitals with a street", {{'A', "BIRCH CLINIC"}, {'D', "2 Oak St"}}, true},
      {"digits and punctuation", {{'A', "24/7 CARE"}, {'D', "2 Oak St"}}, true},
      {"four characters", {{'A', "ABCD"}, {'D', "2 Oak St"}}, true},
      {"three characters", {{'A', "ABC"}, {'D', "2 Oak St"}}, false},
      {"no street", {{'A', "BIRCH CLINIC"}, {'C', "555"}}, false},
      {"a street of white space", {{'A', "BIRCH CLINIC"}, {'D', "  "}}, false},
      {"mixed case", {{'A', "Birch Clinic"}, {'D', "2 Oak St"}}, false},
      // Capitals beyond ASCII, counted in characters rather than bytes.
      {"accented capitals", {{'A', "\u00C4RZTEHAUS NORD"}, {'D', "2 Oak St"}}, true},
      {"Greek capitals", {{'A', "\u03A3\u03A9\u039C\u0391"}, {'D', "2 Oak St"}}, true},
      {"three accented capitals", {{'A', "\u00C9\u00C9\u00C9"}, {'D', "2 Oak St"}}, false},
      {"an accented small letter", {{'A', "CL\u00CDNICA SAN JOS\u00E9"}, {'D', "2 Oak St"}}, false},
      // "ß" has no single capital: in upper case it becomes "SS".
      {"a sharp s", {{'A', "STRA\u00DFE CLINIC"}, {'D', "2 Oak St"}}, false},
      // A title-case letter such as "ǅ" changes in upper case too.
      {"a title-case letter", {{'A', "\u01C5AKOVO CARE"}, {'D', "2 Oak St"}}, false},
      {"its capital", {{'A', "\u01C4AKOVO CARE"}, {'D', "2 Oak St"}}, true},
      // White space beyond ASCII is trimmed away; a zero-width space is no white space.
      {"a street of wider spaces", {{'A', "BIRCH CLINIC"}, {'D', "\u2007\uFEFF\u3000"}}, false},
      {"a street of a zero-width space", {{'A', "BIRCH CLINIC"}, {'D', "\u200B"}}, true},
  };
  for (const RowKindCase& c : cases) {
    const std::vector<PracticeWithContacts> groups =
        read_stacked_sheet(json::array({kHeader, kAcme, row(c.cells, kWidth)}));
    // Contact numbers are compared along with names because a row that is no practice must not
    // vanish.
    std::vector<std::pair<std::string, std::size_t>> found;
    found.reserve(groups.size());
    for (const PracticeWithContacts& group : groups) {
      found.emplace_back(group.practice.name, group.contacts.size());
    }
    using Found = std::vector<std::pair<std::string, std::size_t>>;
    // A practice row gives two groups with no contacts. Any other row gives Acme alone with one
    // contact, the row itself.
    const Found expected =
        c.is_practice ? Found{{"ACME PEDIATRICS", 0}, {c.cells[0].second.get<std::string>(), 0}}
                      : Found{{"ACME PEDIATRICS", 1}};
    EXPECT_EQ(found, expected) << c.what;
  }
}

// Early Bird comes before any practice and is dropped. A row whose name is only white space is
// skipped even when its title, phone or email is filled. The empty row does not end the practice,
// so Jane still joins Acme.
TEST(StackedLayout, SkipsRowsBeforeTheFirstPracticeBlankRowsAndRowsWithoutAName) {
  const json rows = json::array({
      kHeader,
      row({{'A', "Early Bird"}}, kWidth),
      kAcme,
      row({}, kWidth),
      row({{'A', " "}, {'B', "MD"}, {'C', "555"}, {'J', "x@example.org"}}, kWidth),
      row({{'A', "\u00A0\u2028"}, {'C', "555"}}, kWidth),
      row({{'A', "Jane Doe"}}, kWidth),
  });
  EXPECT_EQ(layout(rows), (Layout{{"ACME PEDIATRICS", {"Jane"}}}));
}

// With column B filled, the name is not searched for a title. "Jane Smith MD" is then split before
// its last word like any other name, which makes "MD" the last name.
TEST(StackedLayout, TakesTheTitleColumnOverATitleInTheName) {
  const std::vector<PracticeWithContacts> groups = read_stacked_sheet(
      json::array({kHeader, kAcme, row({{'A', "Jane Smith MD"}, {'B', "NP"}}, kWidth)}));
  // The sizes are asserted first because the next line indexes both lists.
  ASSERT_EQ(groups.size(), 1U);
  ASSERT_EQ(groups[0].contacts.size(), 1U);
  const Contact& contact = groups[0].contacts[0];
  EXPECT_EQ(contact.first_name, "Jane Smith");
  EXPECT_EQ(contact.last_name, "MD");
  EXPECT_EQ(contact.title, "NP");
}

}  // namespace
}  // namespace quorvel::testing
