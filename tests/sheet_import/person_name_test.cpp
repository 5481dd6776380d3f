#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_import/person_name.hpp"

namespace quorvel::sheet_import {
namespace {

struct NameCase {
  std::string name;
  std::string title;
  PersonName expected;
};

std::string described(const NameCase& c) {
  return "\"" + c.name + "\" with title \"" + c.title + "\"";
}

TEST(PersonName, SplitLayoutNames) {
  const std::vector<NameCase> cases{
      {"Jane Smith", "", {"Jane", "Smith", ""}},
      {"Mary Ann Smith", "", {"Mary Ann", "Smith", ""}},
      {"Dr. Jane Smith", "", {"Dr. Jane", "Smith", ""}},
      {"Jane", "", {"Jane", "", ""}},
      {"Jane  Smith\t MD", "", {"Jane", "Smith", "MD"}},
      {"Jane Smith MD", "", {"Jane", "Smith", "MD"}},
      {"Smith MD", "", {"", "Smith", "MD"}},
      {"Jane Smith phd", "", {"Jane", "Smith", "PhD"}},
      {"Jane Smith cpnp", "", {"Jane", "Smith", "CPNP"}},
      {"Smith, Jane", "", {"Smith, Jane", "", ""}},
      {"Smith, MD", "", {"Smith,", "", "MD"}},
      {"Jane Smith, MD", "", {"Jane", "Smith", ""}},
      {"MD", "", {"MD", "", ""}},
      {"Jane Smith MD", "NP", {"Jane", "Smith", "NP"}},
      {"Smith, Jane", "RN", {"Smith, Jane", "", "RN"}},
      // A credential after the name is not the surname: the word before it is. Only the last
      // word is a credential there, and the title cell's word counts as one too.
      {"Tomás Smith MD", "MD", {"Tomás", "Smith", "MD"}},
      {"Li Brown PA", "", {"Li", "Brown", "PA"}},
      {"Jane Smith md", "MD", {"Jane", "Smith", "MD"}},
      {"Jane Smith DVM", "DVM", {"Jane", "Smith", "DVM"}},
      {"Jane Smith DVM", "", {"Jane Smith", "DVM", ""}},
      {"Jane Smith MD, PhD", "", {"Jane", "Smith", "MD"}},
      {"Jane DO Smith MD", "", {"Jane DO", "Smith", "MD"}},
      {"Jane MD Smith DO", "", {"Jane MD", "Smith", "DO"}},
      // A name of one word stays the first name even when it is a title word.
      {"PA", "", {"PA", "", ""}},
      {"MD", "MD", {"MD", "", "MD"}},
      // A title word inside the first name; the last name stays as it is.
      {"Jane MS Lee", "", {"Jane", "Lee", "MS"}},
      // The title word comes off only as a whole word: a name that merely ends in its letters
      // keeps them.
      {"Jane MS Adams", "", {"Jane", "Adams", "MS"}},
      {"Ann Williams MS", "", {"Ann", "Williams", "MS"}},
      {"Jane Waldo DO", "", {"Jane", "Waldo", "DO"}},
      // Words part at any white space; only a plain space before a title word at the end of
      // a name without a last name marks it.
      {"Jane\u2003Smith\u00A0MD", "", {"Jane", "Smith", "MD"}},
      {"Smith,\u3000MD", "", {"Smith,\u3000MD", "", ""}},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(split_layout_name(c.name, c.title), c.expected) << described(c);
  }
}

TEST(PersonName, StackedLayoutNames) {
  const std::vector<NameCase> cases{
      {"Jane Smith", "", {"Jane", "Smith", ""}},
      {"Jane Smith MD", "", {"Jane", "Smith", "MD"}},
      {"Mary Ann Smith do", "", {"Mary Ann", "Smith", "DO"}},
      {"Smith MD", "", {"", "Smith", "MD"}},
      {"Jane Smith, MD", "", {"Jane", "Smith", ""}},
      {"Smith, Jane", "", {"Smith", "", ""}},
      {"MD", "", {"MD", "", ""}},
      {"Dr. Jane Smith", "", {"Dr. Jane", "Smith", ""}},
      // PhD is not a title word of this layout, and only the last word is tested.
      {"Jane Smith PhD", "", {"Jane Smith", "PhD", ""}},
      {"Jane MD Smith", "", {"Jane MD", "Smith", ""}},
      {"Jane Smith MD", "NP", {"Jane Smith", "MD", "NP"}},
      {", MD", "", {"", "", ""}},
      {"Li\u2002Wong\u205FRN", "", {"Li", "Wong", "RN"}},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(stacked_layout_name(c.name, c.title), c.expected) << described(c);
  }
}

}  // namespace
}  // namespace quorvel::sheet_import
