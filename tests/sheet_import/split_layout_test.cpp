#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "tests/sheet_import/reader_answer.hpp"

namespace quorvel::testing {
namespace {

using nlohmann::json;

// This row yields no practice and no contact, although its A and J cells are filled.
const json kHeader =
    row({{'A', "Practice Name"}, {'I', "Emailed"}, {'J', "Contact Name"}, {'K', "Title"}});
// B, E and F are filled, and any one of them is enough to make a named row a practice.
const json kAcme =
    row({{'A', "Acme Pediatrics"}, {'B', "Pediatric"}, {'E', "1 Main St"}, {'F', "Rye"}});

// The sheet's name comes back as the category of its practices, which is why the full comparison
// below expects "Pediatrician".
std::vector<PracticeWithContacts> read_split_sheet(const json& rows) {
  return read_one_sheet("Pediatrician", rows).practices;
}

std::vector<std::string> practice_names(const json& rows) {
  std::vector<std::string> names;
  for (const PracticeWithContacts& group : read_split_sheet(rows)) {
    names.push_back(group.practice.name);
  }
  return names;
}

// A practice without contacts still adds an empty inner list, so positions match those of
// practice_names. The reference stays valid because the outer list does not grow until the inner
// loop has ended.
std::vector<std::vector<std::string>> contacts_of(const json& rows) {
  std::vector<std::vector<std::string>> groups;
  for (const PracticeWithContacts& group : read_split_sheet(rows)) {
    std::vector<std::string>& first_names = groups.emplace_back();
    for (const Contact& contact : group.contacts) {
      first_names.push_back(contact.first_name);
    }
  }
  return groups;
}

TEST(SplitLayout, GivesNothingForAnEmptySheetOrAHeaderAlone) {
  EXPECT_TRUE(read_split_sheet(json::array()).empty());
  EXPECT_TRUE(read_split_sheet(json::array({kHeader})).empty());
}

// Phone numbers above the 32-bit range must come out without an exponent or decimal point. A ZIP
// stored as the number 6830 gives "6830": no leading zero is put back. Text is trimmed, as " Maple
// Pediatrics " shows.
TEST(SplitLayout, ReadsAPracticeRowAndItsContactRowsNumbersAsPlainDigits) {
  const json rows = json::array({
      kHeader,
      row({{'A', " Maple Pediatrics "},
           {'B', "Pediatric"},
           {'C', "VV-1000"},
           {'D', 9145550100},
           {'E', "10 Main St"},
           {'F', "Greenwich"},
           {'G', "CT"},
           {'H', 6830}}),
      row({{'I', "Y"},
           {'J', "Tom\u00E1s Smith"},
           {'K', "MD"},
           {'L', "ts@example.org"},
           {'M', 9145551038},
           {'N', "am"}}),
  });
  const std::vector<PracticeWithContacts> expected{{
      Practice{.id = std::nullopt,
               .name = "Maple Pediatrics",
               .type_ = "Pediatric",
               .veeva_id = "VV-1000",
               .phone = "9145550100",
               .street = "10 Main St",
               .city = "Greenwich",
               .state = "CT",
               .zip = "6830",
               .category = "Pediatrician",
               .notes = ""},
      {Contact{.id = std::nullopt,
               .practice_id = 0,
               .practice_name = std::nullopt,
               .practice_category = std::nullopt,
               .practice_city = std::nullopt,
               .practice_state = std::nullopt,
               .salutation = "",
               .first_name = "Tom\u00E1s",
               .last_name = "Smith",
               .title = "MD",
               .email = "ts@example.org",
               .phone = "9145551038",
               .emailed = true,
               .notes = "am",
               .last_emailed_at = std::nullopt}},
  }};
  const std::vector<PracticeWithContacts> groups = read_split_sheet(rows);
  EXPECT_EQ(groups, expected) << json_text(groups);
}

struct PracticeRowCase {
  const char* what;
  Cells cells;
  bool is_practice;
};

// The telling cells are B, C, E and F. They are not trimmed, so a single space counts as a value,
// while 0, negative zero, false, null and empty text do not. A phone, state or ZIP alone leaves
// the row out.
TEST(SplitLayout, ANamedRowIsAPracticeRowWhenATellingCellHoldsAValue) {
  const std::vector<PracticeRowCase> cases{
      {"a type", {{'B', "Clinic"}}, true},
      {"a Veeva id", {{'C', "VV-1"}}, true},
      {"a street", {{'E', "1 Main St"}}, true},
      {"a city", {{'F', "Rye"}}, true},
      {"white space only", {{'C', " "}}, true},
      {"a no-break space only", {{'C', "\u00A0"}}, true},
      {"a number", {{'B', 7}}, true},
      {"true", {{'E', true}}, true},
      {"0, false and empty text", {{'B', 0}, {'C', false}, {'E', ""}, {'F', nullptr}}, false},
      {"negative zero", {{'B', -0.0}}, false},
      {"only a phone", {{'D', 9145550100}}, false},
      {"only a state and a ZIP", {{'G', "CT"}, {'H', 6830}}, false},
  };
  for (const PracticeRowCase& c : cases) {
    json birch = row(c.cells);
    // Overwrites column A in place, so a case lists only the cells that decide the outcome.
    birch.at(0) = "Birch Clinic";
    const json rows = json::array({kHeader, kAcme, birch, row({{'J', "Jane Doe"}})});
    const std::vector<std::string> expected =
        c.is_practice ? std::vector<std::string>{"Acme Pediatrics", "Birch Clinic"}
                      : std::vector<std::string>{"Acme Pediatrics"};
    EXPECT_EQ(practice_names(rows), expected) << c.what;
    // Jane belongs to the last practice read: Birch Clinic when its row counts, otherwise Acme
    // Pediatrics. Her place at the back also shows that a rejected row does not end the practice
    // above it.
    const std::vector<std::vector<std::string>> contacts = contacts_of(rows);
    // Calling back() on an empty list is undefined, so the test has to stop here first.
    ASSERT_FALSE(contacts.empty()) << c.what;
    EXPECT_EQ(contacts.back(), std::vector<std::string>{"Jane"}) << c.what;
  }
}

// A value in J outweighs the name in A and the type in B: the row becomes a contact of the
// practice above, and "Birch Clinic" is dropped.
TEST(SplitLayout, DoesNotTakeARowWithAContactNameForAPractice) {
  const json rows = json::array(
      {kHeader, kAcme, row({{'A', "Birch Clinic"}, {'B', "Clinic"}, {'J', "Jane Doe"}})});
  EXPECT_EQ(practice_names(rows), std::vector<std::string>{"Acme Pediatrics"});
  EXPECT_EQ(contacts_of(rows), std::vector<std::vector<std::string>>{{"Jane"}});
}

// Early Bird has no practice to join and is lost. Blank rows do not close a practice, so John
// still lands with Jane under Acme. Unlike the telling cells, the contact name is trimmed, so one
// made only of white space counts as missing, even with an email beside it.
TEST(SplitLayout, SkipsContactRowsAboveTheFirstPracticeBlankRowsAndRowsWithoutAName) {
  const json rows = json::array({
      kHeader,
      row({{'J', "Early Bird"}}),
      kAcme,
      row({}),
      row({{'J', "   "}}),
      row({{'J', "\u3000\u2029"}}),
      row({{'I', "Y"}, {'L', "x@example.org"}}),
      row({{'J', "Jane Doe"}}),
      json::array({nullptr, "", nullptr}),
      json::array(),
      row({{'J', "John Roe"}}),
  });
  EXPECT_EQ(contacts_of(rows), (std::vector<std::vector<std::string>>{{"Jane", "John"}}));
}

// The practice row ends at B and Jane's row at J, its tenth cell, so her title, email, phone and
// notes lie past the end.
TEST(SplitLayout, ReadsRowsShorterThanTheHeaderAsEmptyPastTheirEnd) {
  json jane = row({{'J', "Jane Doe"}}, 10);
  const json rows = json::array({kHeader, json::array({"Acme Pediatrics", "Clinic"}), jane});
  EXPECT_EQ(contacts_of(rows), std::vector<std::vector<std::string>>{{"Jane"}});
}

struct SentMarkCase {
  json mark;
  bool emailed;
};

// Only the text "Y" counts, in either case and with white space around it. The whole cell must
// match, so "Yes" fails, and so do the non-text values true and 1.
TEST(SplitLayout, TheSentMarkGivesEmailed) {
  const std::vector<SentMarkCase> cases{
      {"Y", true},  {"y", true},      {" Y ", true}, {"\u00A0y\t", true}, {"Yes", false},
      {"N", false}, {nullptr, false}, {true, false}, {1, false},
  };
  for (const SentMarkCase& c : cases) {
    const std::vector<PracticeWithContacts> groups =
        read_split_sheet(json::array({kHeader, kAcme, row({{'I', c.mark}, {'J', "A B"}})}));
    // Both sizes are asserted before indexing, since a missing group or contact would make the
    // next line read out of range.
    ASSERT_EQ(groups.size(), 1U) << c.mark;
    ASSERT_EQ(groups[0].contacts.size(), 1U) << c.mark;
    EXPECT_EQ(groups[0].contacts[0].emailed, c.emailed) << c.mark;
  }
}

}  // namespace
}  // namespace quorvel::testing
