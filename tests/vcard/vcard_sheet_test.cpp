#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/vcard_records.hpp"
#include "vcard/vcard_sheet.hpp"

namespace quorvel {
namespace {

std::vector<std::string> imported(const std::string& bytes) {
  return testing::vcard_records(bytes, "Phone book");
}

struct CardCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> expected;
};

TEST(VcardSheet, EveryCardOfEveryVersionBecomesAPracticeContact) {
  const std::vector<CardCase> cases{
      {"3.0: two people of one practice and city, folded lines, escapes, a group, work "
       "phone before home",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jane Smith\r\nN:Smith;Jane;;;\r\n"
       "ORG:Maple Pediatrics;Front desk\r\nTITLE:md\r\nitem1.EMAIL;TYPE=INTERNET:jane@maple."
       "example\r\nTEL;TYPE=HOME:555-0001\r\nTEL;TYPE=WORK,VOICE:555-0100\r\n"
       "ADR;TYPE=WORK:;Suite 2;10 Main St;Rye;NY;10580;USA\r\n"
       "NOTE:Mornings\\, not Fridays\\nAsk for\r\n  the back door\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Li Brown\r\nN:Brown;Li;;;\r\nORG:Maple Pediatrics\r\n"
       "ROLE:Physician\r\nTITLE:PA\r\nADR;TYPE=WORK:;;10 Main St;Rye;NY;10580;\r\n"
       "END:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nORG:Birch Clinic\r\nEND:VCARD\r\n",
       {"Maple Pediatrics |  | 10 Main St, Suite 2 | Rye | NY | 10580 | Phone book | ",
        "  Jane | Smith | MD | jane@maple.example | 555-0100 | Mornings, not Fridays\nAsk for "
        "the back door",
        "  Li | Brown | PA |  |  | ", "Birch Clinic |  |  |  |  |  | Phone book | ",
        "  Ann | Lee |  |  |  | "}},
      {"4.0: quoted parameters, tel URI, preferred e-mail, a credential as name suffix, a "
       "card without an organisation",
       "BEGIN:VCARD\nVERSION:4.0\nFN:Dr. Tomás Smith\nN:Smith;Tomás;;Dr.;MD\n"
       "ORG:Cedar Health\nEMAIL:home@example.org\nEMAIL;PREF=1:tomas@cedar.example\n"
       "TEL;VALUE=uri;TYPE=\"work,voice\":tel:+1-555-0199\nEND:VCARD\n"
       "BEGIN:VCARD\nVERSION:4.0\nFN:Pat Doe\nEMAIL:pat@example.org\nEND:VCARD\n",
       {"Cedar Health |  |  |  |  |  | Phone book | ",
        "  Tomás | Smith | MD | tomas@cedar.example | +1-555-0199 | ",
        "Phone book |  |  |  |  |  | Phone book | ", "  Pat | Doe |  | pat@example.org |  | "}},
      {"2.1: quoted-printable with soft line breaks, named charsets, bare parameters, an "
       "agent's card inside",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J="
       "\r\nos=E9\r\nORG;CHARSET=UTF-8;QUOTED-PRINTABLE:Z=C3=BCrich Kids\r\n"
       "TEL;WORK;VOICE:555-0300\r\nEMAIL;INTERNET:jm@example.org\r\n"
       "AGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\nN:Helper;Agent\r\nEND:VCARD\r\n"
       "NOTE;ENCODING=QUOTED-PRINTABLE:First=0D=0ASecond\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Ng;Ren\xE9\r\nORG:Z\xC3\xBCrich Kids\r\nEND:VCARD\r\n",
       {"Zürich Kids |  |  |  |  |  | Phone book | ",
        "  José | Müller |  | jm@example.org | 555-0300 | First\r\nSecond",
        "  René | Ng |  |  |  | "}},
      {"a card for the practice itself gives its phone and address; lower-case keywords",
       "begin:vcard\nversion:3.0\nfn:Oak Family Care\norg:Oak Family Care\ntel:555-0400\n"
       "adr:;;5 Elm Rd;Greenwich;CT;06830;\nend:vcard\n"
       "BEGIN:VCARD\nVERSION:3.0\nFN:Sam Roe RN\nORG:Oak Family Care\n"
       "ADR:;;5 Elm Rd;Greenwich;CT;06830;\nEND:VCARD\n",
       {"Oak Family Care | 555-0400 | 5 Elm Rd | Greenwich | CT | 06830 | Phone book | ",
        "  Sam | Roe | RN |  |  | "}},
      {"UTF-8 byte-order mark and blank lines before the first card",
       "\xEF\xBB\xBF\r\n\r\nBEGIN:VCARD\r\nFN:Ida Pine\r\nORG:Pine MD\r\nEND:VCARD\r\n",
       {"Pine MD |  |  |  |  |  | Phone book | ", "  Ida | Pine |  |  |  | "}},
  };
  for (const CardCase& c : cases) {
    EXPECT_EQ(imported(c.bytes), c.expected) << c.what;
  }
}

TEST(VcardSheet, SameOrganisationInAnotherCityIsAnotherPractice) {
  const std::string bytes =
      "BEGIN:VCARD\nFN:A One\nORG:Kids First\nADR:;;1 A St;Rye;NY;;\nEND:VCARD\n"
      "BEGIN:VCARD\nFN:B Two\nORG:Kids First\nADR:;;2 B St;Darien;CT;;\nEND:VCARD\n"
      "BEGIN:VCARD\nFN:C Three\nORG:Kids First\nADR:;;1 A St;Rye;NY;;\nEND:VCARD\n";
  EXPECT_EQ(imported(bytes), (std::vector<std::string>{
                                 "Kids First |  | 1 A St | Rye | NY |  | Phone book | ",
                                 "  A | One |  |  |  | ",
                                 "  C | Three |  |  |  | ",
                                 "Kids First |  | 2 B St | Darien | CT |  | Phone book | ",
                                 "  B | Two |  |  |  | ",
                             }));
}

struct BadCase {
  const char* what;
  std::string bytes;
  const char* message;
};

TEST(VcardSheet, AFileThatIsNoAddressBookIsRefusedWithItsLine) {
  const std::vector<BadCase> cases{
      {"CSV", "Name,Email\nJane,j@example.org\n",
       "This is not a vCard file: it does not start with BEGIN:VCARD."},
      {"empty", "", "This is not a vCard file: it does not start with BEGIN:VCARD."},
      {"a card never ended", "BEGIN:VCARD\nFN:A\nEND:VCARD\nBEGIN:VCARD\nFN:B\nORG:C\n",
       "The file ends inside the card that starts on line 4; its END:VCARD line is missing."},
      {"a value past the text limit",
       "BEGIN:VCARD\nFN:A\nNOTE:" + std::string(300 * 1024, 'x') + "\nEND:VCARD\n",
       "Line 3 holds a value longer than 256 KiB."},
  };
  for (const BadCase& c : cases) {
    const Result<Sheet> sheet = read_vcard_sheet(c.bytes, "Sheet");
    ASSERT_FALSE(sheet.has_value()) << c.what;
    EXPECT_EQ(sheet.error().message, c.message) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
