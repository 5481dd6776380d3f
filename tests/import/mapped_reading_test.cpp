// Sheets in no fixed layout, as reps get them, read by the guesses of their columns alone.
#include "import/mapped_reading.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet_import/sheet_reading.hpp"

namespace quorvel {
namespace {

// A sheet of texts, "" leaving a cell empty.
Sheet sheet_of(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
  Sheet sheet(name);
  std::size_t width = 0;
  for (const auto& row : rows) {
    width = std::max(width, row.size());
  }
  sheet.set_width(width);
  for (const auto& row : rows) {
    for (std::size_t column = 0; column < row.size(); ++column) {
      if (!row[column].empty()) {
        sheet.add_text(column, row[column]);
      }
    }
    sheet.end_row();
  }
  sheet.finish();
  return sheet;
}

// One line per practice and one per contact, the fields a letter and the lists use.
std::vector<std::string> lines_of(const std::vector<PracticeWithContacts>& groups) {
  std::vector<std::string> lines;
  for (const PracticeWithContacts& group : groups) {
    const Practice& p = group.practice;
    lines.push_back(p.name + " | " + p.street + " | " + p.city + " | " + p.state + " | " + p.zip +
                    " | " + p.category);
    for (const Contact& c : group.contacts) {
      lines.push_back("  " + c.salutation + "/" + c.first_name + "/" + c.last_name + "/" + c.title +
                      " <" + c.email + "> " + c.phone + (c.emailed ? " sent" : ""));
    }
  }
  return lines;
}

struct Case {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> expected;
};

TEST(MappedReading, RealWorldSheetsReadByTheGuessesAlone) {
  const std::vector<Case> cases{
      {"one row per person, the practice's columns repeated (a CRM's export)",
       {{"Account Name", "Address", "City", "State", "Zip", "First Name", "Last Name", "Title",
         "Email", "Phone"},
        {"Acme Pediatrics", "1 Main St", "Rye", "NY", "10580", "Ann", "Lee", "MD", "ann@acme.com",
         "555-0101"},
        {"Acme Pediatrics", "1 Main St", "Rye", "NY", "10580", "Bob", "Stone", "NP", "bob@acme.com",
         ""},
        {"Birch Clinic", "2 Oak Ave", "Greenwich", "CT", "06830", "Cy", "Young", "", "", ""}},
       {"Acme Pediatrics | 1 Main St | Rye | NY | 10580 | Leads",
        "  /Ann/Lee/MD <ann@acme.com> 555-0101", "  /Bob/Stone/NP <bob@acme.com> ",
        "Birch Clinic | 2 Oak Ave | Greenwich | CT | 06830 | Leads", "  /Cy/Young/ <> "}},
      {"a conference list: full names, other words, another order",
       {{"Full name", "E-mail address", "Clinic", "City"},
        {"Ana María Díaz", "ana@x.org", "Cedar Health", "Stamford"},
        {"Li Wong", "li@x.org", "CEDAR HEALTH ", "stamford"}},
       {"Cedar Health |  | Stamford |  |  | Leads", "  /Ana María/Díaz/ <ana@x.org> ",
        "  /Li/Wong/ <li@x.org> "}},
      {"punctuation and synonyms in the headers; the sent marks people use",
       {{"Sent?", "Given Name", "SURNAME", "Office", "Postal-Code", "Mail", "Salutation",
         "Category"},
        {"Yes", "Ann", "Lee", "Elm Office", "10580", "a@e.org", "Dr.", "Dermatology"},
        {"\u2713", "Bo", "Ray", "Elm Office", "10580", "b@e.org", "", "Dermatology"},
        {"x", "Cy", "Ng", "Elm Office", "10580", "c@e.org", "", "Dermatology"},
        {"no", "Di", "Ott", "Elm Office", "10580", "d@e.org", "", "Dermatology"},
        {"TRUE", "Ed", "Poe", "Elm Office", "10580", "e@e.org", "", "Dermatology"}},
       {"Elm Office |  |  |  | 10580 | Dermatology", "  Dr./Ann/Lee/ <a@e.org>  sent",
        "  /Bo/Ray/ <b@e.org>  sent", "  /Cy/Ng/ <c@e.org>  sent", "  /Di/Ott/ <d@e.org> ",
        "  /Ed/Poe/ <e@e.org>  sent"}},
      {"an e-mail column the header does not name; extra columns left alone",
       {{"Practice", "Contact", "Reach at", "Favourite colour"},
        {"Fir Family Care", "Ann Lee", "ann@fir.org", "blue"},
        {"Fir Family Care", "Bo Ray", "bo@fir.org", "red"}},
       {"Fir Family Care |  |  |  |  | Leads", "  /Ann/Lee/ <ann@fir.org> ",
        "  /Bo/Ray/ <bo@fir.org> "}},
      {"one name in two cities is two practices",
       {{"Practice", "City", "Name"},
        {"Main Street Pediatrics", "Rye", "Ann Lee"},
        {"Main Street Pediatrics", "Harrison", "Bo Ray"}},
       {"Main Street Pediatrics |  | Rye |  |  | Leads", "  /Ann/Lee/ <> ",
        "Main Street Pediatrics |  | Harrison |  |  | Leads", "  /Bo/Ray/ <> "}},
      {"no practice column: nothing is guessed into a practice",
       {{"Name", "Email"}, {"Ann Lee", "ann@x.org"}},
       {}},
      {"a practice column but no person: read as the fixed layouts read it",
       {{"Practice", "Title", "Phone", "Street"}, {"ELM CARE", "", "555", "1 Elm St"}},
       {"ELM CARE | 1 Elm St |  |  |  | Leads"}},
  };
  for (const Case& c : cases) {
    const Sheet sheet = sheet_of("Leads", c.rows);
    const SheetRead read = read_sheet_or_guessed(sheet);
    EXPECT_EQ(lines_of(read.practices), c.expected) << c.name;
    EXPECT_EQ(read.selected, !c.expected.empty()) << c.name;
  }
}

// A sheet one of the fixed layouts reads keeps that reading: the guesses are not asked.
TEST(MappedReading, ASheetInAFixedLayoutReadsAsItDid) {
  const Sheet stacked = sheet_of(
      "Pediatrician", {{"Name", "Title", "Phone", "Street", "City", "State", "Zip"},
                       {"ACME PEDIATRICS", "", "555-0100", "1 Main St", "Rye", "NY", "10580"},
                       {"Ann Lee MD", "", "555-0101"}});
  const SheetRead fixed = read_sheet(stacked);
  ASSERT_EQ(fixed.practices.size(), 1U);
  EXPECT_EQ(read_sheet_or_guessed(stacked).practices, fixed.practices);
}

// Only the common marks say sent, in any case; anything else, or nothing, does not.
TEST(MappedReading, TheSentMarksOfAMappedSheet) {
  for (const char* mark : {"Y", "y", "Yes", "YES", "X", "x", "True", "true", "1", "\u2713"}) {
    EXPECT_TRUE(is_mapped_sent_mark(mark)) << mark;
  }
  for (const char* mark : {"", "N", "No", "0", "false", "sent later", "yes!"}) {
    EXPECT_FALSE(is_mapped_sent_mark(mark)) << mark;
  }
}

}  // namespace
}  // namespace quorvel
