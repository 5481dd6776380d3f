/*
 * Checks the two steps that come after sheets are read: taking groups by sheet position, and
 * dropping groups whose practice is already stored. The position tests share the constant kSheets,
 * while the stored-name test builds its groups afresh for each case. Results are compared through
 * names_of, so order and spelling count, and through contact numbers, so a group that lost its
 * contacts would fail too.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel::testing {
namespace {

// The contacts are alike: each is default-made by resize and then given the first name "A". With
// the default of 0 the practice has no contacts.
PracticeWithContacts group(const std::string& name, std::size_t contacts = 0) {
  PracticeWithContacts entry;
  entry.practice.name = name;
  entry.contacts.resize(contacts);
  for (Contact& contact : entry.contacts) {
    contact.first_name = "A";
  }
  return entry;
}

std::vector<std::string> names_of(const std::vector<PracticeWithContacts>& groups) {
  std::vector<std::string> names;
  names.reserve(groups.size());
  for (const PracticeWithContacts& entry : groups) {
    names.push_back(entry.practice.name);
  }
  return names;
}

// The contact numbers tell the sheets apart: positions 0 and 2 give 2 + 1 + 0 = 3, and letting in
// "Two" would make it 8.
const std::vector<SheetRead> kSheets{
    {.name = "One",
     .selected = true,
     .practices = {group("A", 2), group("B", 1)},
     .error = std::nullopt},
    {.name = "Two", .selected = false, .practices = {group("C", 5)}, .error = std::nullopt},
    {.name = "Three", .selected = true, .practices = {group("D")}, .error = std::nullopt},
};

TEST(SheetSelection, TakesTheGroupsOfTheChosenSheetsInOrderAndCountsTheirContacts) {
  EXPECT_EQ(contact_count(kSheets[0].practices), 3U);
  const Result<std::vector<PracticeWithContacts>> groups = practices_of(kSheets, {0, 2});
  ASSERT_TRUE(groups.has_value()) << error_text(groups);
  EXPECT_EQ(names_of(*groups), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(contact_count(*groups), 3U);
  EXPECT_EQ(contact_count({}), 0U);
}

// Positions count from 0 but the message counts from 1, so position 3 is reported as sheet 4. One
// bad position fails the whole call, even beside a good one such as 0 in {0, 7}.
TEST(SheetSelection, RefusesASheetPositionTheFileDoesNotHave) {
  EXPECT_EQ(error_text(practices_of(kSheets, {3})), "the file has no sheet 4");
  EXPECT_EQ(error_text(practices_of(kSheets, {0, 7})), "the file has no sheet 8");
  EXPECT_EQ(error_text(practices_of({}, {0})), "the file has no sheet 1");
}

struct StoredCase {
  const char* what;
  std::vector<std::string> stored_names;
  std::vector<std::string> file_names;
  std::vector<std::string> kept;
};

// Names match when they are equal after trimming and lowering, so " ACME PEDIATRICS " is taken as
// stored. Names are held against the stored list only, so "Birch" twice in the file stays twice.
TEST(SheetSelection, LeavesOutStoredPractices) {
  const std::vector<StoredCase> cases{
      {"nothing stored", {}, {"Acme Pediatrics"}, {"Acme Pediatrics"}},
      {"another letter case", {"Acme pediatrics"}, {"Acme Pediatrics"}, {}},
      {"spaces around the stored name", {"  Acme Pediatrics "}, {"Acme Pediatrics"}, {}},
      {"spaces around the file's name", {"Acme Pediatrics"}, {" ACME PEDIATRICS "}, {}},
      {"a similar name", {"Acme Pediatrics"}, {"Acme Pediatrics 2"}, {"Acme Pediatrics 2"}},
      {"the same new name twice", {"Other"}, {"Birch", "Birch"}, {"Birch", "Birch"}},
      // Letter case beyond ASCII, as the interface's scripts lowered it: the same in every
      // user's language.
      {"accented capitals", {"\u00C4rztehaus M\u00FCnchen"}, {"\u00C4RZTEHAUS M\u00DCNCHEN"}, {}},
      {"a capital I among accents", {"Clinic \u00C9mile"}, {"CLINIC \u00C9MILE"}, {}},
      {"a final sigma", {"\u039F\u0394\u039F\u03A3 CARE"}, {"\u03BF\u03B4\u03BF\u03C2 care"}, {}},
      // "ß" stays itself in lower case, so its capital form "SS" is another name.
      {"a sharp s", {"Stra\u00DFe Clinic"}, {"STRASSE CLINIC"}, {"STRASSE CLINIC"}},
      {"white space of other scripts", {"\u3000Acme Pediatrics\u00A0"}, {"Acme Pediatrics"}, {}},
  };
  for (const StoredCase& c : cases) {
    std::vector<PracticeWithContacts> groups;
    for (const std::string& name : c.file_names) {
      groups.push_back(group(name, 2));
    }
    const std::vector<PracticeWithContacts> kept = groups_not_stored(groups, c.stored_names);
    EXPECT_EQ(names_of(kept), c.kept) << c.what;
    // A kept group must still have both contacts it was built with.
    for (const PracticeWithContacts& entry : kept) {
      EXPECT_EQ(entry.contacts.size(), 2U) << c.what;
    }
  }
}

}  // namespace
}  // namespace quorvel::testing
