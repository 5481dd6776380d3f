#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "export/vcard_export.hpp"
#include "tests/support/vcard_records.hpp"

namespace quorvel {
namespace {

Practice practice_of(std::int64_t id, std::string name, std::string street, std::string city) {
  Practice practice;
  practice.id = id;
  practice.name = std::move(name);
  practice.street = std::move(street);
  practice.city = std::move(city);
  practice.state = "NY";
  practice.zip = "10580";
  return practice;
}

Contact contact_of(std::int64_t practice_id, std::string first, std::string last,
                   std::string notes) {
  Contact contact;
  contact.practice_id = practice_id;
  contact.salutation = "Dr.";
  contact.first_name = std::move(first);
  contact.last_name = std::move(last);
  contact.title = "MD";
  contact.email = contact.first_name.substr(0, 2) + "@example.org";
  contact.phone = "+1 555-0100; ext. 2";
  contact.notes = std::move(notes);
  return contact;
}

const std::string kLongNote =
    "Prefers calls after lunch; the back door, by the pharmacy \\ annex. Ünïcode «quoted» text "
    "that runs well past one line of seventy-five octets: ééééééééééééééééééééééééééé.";

TEST(VcardExport, WhatGoesOutReadsBackAsTheSamePracticesAndContacts) {
  const std::vector<Practice> practices{
      practice_of(1, "Maple Pediatrics, East; Suite", "10 Main St, Floor 2", "Rye"),
      practice_of(2, "Clínica Ñúñez", "1 Oak Rd", "Malmö")};
  const std::vector<Contact> contacts{contact_of(1, "Mary Ann", "Smith", "First\nSecond"),
                                      contact_of(2, "Zoë", "O'Brien-Ñúñez", kLongNote),
                                      contact_of(1, "Li", "Brown", "")};
  EXPECT_EQ(
      testing::vcard_records(contacts_vcard(contacts, practices), "Cards"),
      (std::vector<std::string>{
          "Maple Pediatrics, East; Suite |  | 10 Main St, Floor 2 | Rye | NY | 10580 | Cards | ",
          "  Mary Ann | Smith | MD | Ma@example.org | +1 555-0100; ext. 2 | First\nSecond",
          "  Li | Brown | MD | Li@example.org | +1 555-0100; ext. 2 | ",
          "Clínica Ñúñez |  | 1 Oak Rd | Malmö | NY | 10580 | Cards | ",
          "  Zoë | O'Brien-Ñúñez | MD | Zo@example.org | +1 555-0100; ext. 2 | " + kLongNote}));
}

TEST(VcardExport, CardsAreVersionFourWithCrlfLinesFoldedAt75OctetsAndEscapedValues) {
  const std::vector<Practice> practices{practice_of(1, "Maple", "10 Main St", "Rye")};
  const std::string text =
      contacts_vcard({contact_of(1, "Jane", "Smith", "a,b;c\\d\r\ne")}, practices);
  EXPECT_TRUE(text.starts_with("BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Jane Smith\r\n")) << text;
  EXPECT_NE(text.find("\r\nN:Smith;Jane;;Dr.;\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nNOTE:a\\,b\\;c\\\\d\\ne\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\nADR;TYPE=work:;;10 Main St;Rye;NY;10580;\r\n"), std::string::npos)
      << text;
  EXPECT_TRUE(text.ends_with("END:VCARD\r\n"));

  const std::string folded =
      contacts_vcard({contact_of(1, "Zoë", "Smith", kLongNote + kLongNote)}, practices);
  std::size_t start = 0;
  std::size_t continued = 0;
  while (start < folded.size()) {
    const std::size_t end = folded.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    const std::string line = folded.substr(start, end - start);
    EXPECT_LE(line.size(), 75U) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // A fold never starts inside a character.
    EXPECT_FALSE(!line.empty() &&
                 (static_cast<unsigned char>(line[line.size() - 1]) & 0xC0U) == 0xC0U)
        << line;
    continued += line.starts_with(" ") ? 1 : 0;
    start = end + 2;
  }
  EXPECT_GE(continued, 3U);
}

}  // namespace
}  // namespace quorvel
