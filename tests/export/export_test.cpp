#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "export/csv_export.hpp"
#include "export/sheet_names.hpp"
#include "export/workbook_export.hpp"
#include "tests/export/listed_sources.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {
namespace {

using testing::contacts_csv;
using testing::error_text;
using testing::file_text;
using testing::listed_contacts;
using testing::listed_practices;
using testing::practice_with;
using testing::ScratchFolder;

// Folder entries come in no fixed order; the set makes the comparison independent of it.
// Unexpected files, such as a temporary one, show up here too.
std::set<std::string> names_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The fixed values are chosen for the CSV test: the practice name holds a comma, the city a letter
// outside ASCII, and the state is empty. Salutation and phone are not set here.
Contact contact_of(const std::string& first, const std::string& last, const std::string& notes) {
  Contact contact;
  contact.id = 1;
  contact.first_name = first;
  contact.last_name = last;
  contact.title = "MD";
  contact.email = "ann@example.com";
  contact.notes = notes;
  contact.emailed = true;
  contact.practice_name = "Acme, Inc";
  contact.practice_category = "Pediatrics";
  contact.practice_city = "Malmö";
  contact.practice_state = "";
  return contact;
}

TEST(CsvExport, OneHeaderRowAByteOrderMarkAndQuotingWhereNeeded) {
  const std::string text =
      contacts_csv({contact_of("Zoë", "O'Brien", "said \"hi\"\nthen left")}, {});
  EXPECT_EQ(text,
            "\xEF\xBB\xBF"
            "Salutation,First Name,Last Name,Title,Email,Phone,Practice,Category,City,State,Sent,"
            "Notes,Street,Zip,Last E-mailed\r\n"
            ",Zoë,O'Brien,MD,ann@example.com,,\"Acme, Inc\",Pediatrics,Malmö,,Y,"
            "\"said \"\"hi\"\"\nthen left\",,,\r\n");
}

TEST(CsvExport, EachContactCarriesItsPracticesStreetAndZipAndItsLastEmail) {
  Practice acme;
  acme.id = 7;
  acme.street = "1 Main St, Suite 2";
  acme.zip = "02134";
  Practice other;
  other.id = 8;
  other.street = "9 Elm St";
  Contact sent = contact_of("Ann", "Lee", "");
  sent.practice_id = 7;
  sent.last_emailed_at = "2027-01-02T09:30:00Z";
  Contact never = contact_of("Bo", "Ng", "");
  never.practice_id = 7;
  never.emailed = false;
  const std::string text = contacts_csv({sent, never}, {other, acme});
  const std::string rows = text.substr(text.find("\r\n") + 2);
  EXPECT_EQ(rows,
            ",Ann,Lee,MD,ann@example.com,,\"Acme, Inc\",Pediatrics,Malmö,,Y,,"
            "\"1 Main St, Suite 2\",02134,2027-01-02T09:30:00Z\r\n"
            ",Bo,Ng,MD,ann@example.com,,\"Acme, Inc\",Pediatrics,Malmö,,,,"
            "\"1 Main St, Suite 2\",02134,\r\n");
}

TEST(WorkbookExport, OneSheetPerCategoryInTheSplitColumnLayout) {
  ScratchFolder folder;
  PracticeWithContacts acme = practice_with("Acme", "Pediatrics", {contact_of("Ann", "Lee", "")});
  acme.practice.street = "1 Main St";
  acme.practice.zip = "02134";
  acme.practice.notes = "parking behind";
  acme.contacts[0].salutation = "Dr.";
  const PracticeWithContacts bare = practice_with("Birch", "", {});
  const PracticeWithContacts odd = practice_with("Cedar", "Ob/Gyn: [North]", {});
  const auto target = folder.path() / "out.xlsx";
  const std::vector<PracticeWithContacts> practices{acme, bare, odd};

  const Result<ExportSummary> written =
      write_contacts_workbook(listed_practices(practices, {}), target);
  ASSERT_EQ(error_text(written), "");
  EXPECT_EQ(written->count, 1U);
  EXPECT_EQ(written->cut, 0U);
  const Result<std::string> read = read_workbook(file_text(target));
  ASSERT_EQ(error_text(read), "");
  const nlohmann::json sheets = nlohmann::json::parse(*read).at("sheets");
  ASSERT_EQ(sheets.size(), 3U);
  EXPECT_EQ(sheets[0].at("name"), "Ob_Gyn_ _North_");
  EXPECT_EQ(sheets[1].at("name"), "Pediatrics");
  EXPECT_EQ(sheets[2].at("name"), "Uncategorized");
  const nlohmann::json& rows = sheets[1].at("rows");
  EXPECT_EQ(rows[0][9], "Contact Name");
  EXPECT_EQ(rows[1], nlohmann::json::parse(R"(["Acme",null,null,null,"1 Main St",null,null,"02134",
      null,null,null,null,null,null,"parking behind",null])"));
  EXPECT_EQ(rows[2], nlohmann::json::parse(R"([null,null,null,null,null,null,null,null,"Y",
      "Ann Lee","MD","ann@example.com",null,null,null,"Dr."])"));
  // A practice with none of type, Veeva ID, street and city still reads as a practice row.
  EXPECT_EQ(sheets[2].at("rows")[1][1], " ");
}

TEST(WorkbookExport, AnyTextComesBackAsItWentOutAndAValuePastACellsLimitIsCut) {
  ScratchFolder folder;
  const std::string escape_like = "_x0041_ and _x00e9_ stay as typed";
  const std::string controls = std::string("nul\0here", 8) + "\x01\x1F, tab\tline\nend";
  const std::string long_note(40'000, 'n');
  PracticeWithContacts acme =
      practice_with("Acme", "Pediatrics", {contact_of("Ann", escape_like, long_note)});
  acme.practice.notes = controls;
  const auto target = folder.path() / "out.xlsx";
  const std::vector<PracticeWithContacts> practices{acme};
  const Result<ExportSummary> written =
      write_contacts_workbook(listed_practices(practices, {}), target);
  ASSERT_EQ(error_text(written), "");
  EXPECT_EQ(written->cut, 1U);
  const Result<std::string> read = read_workbook(file_text(target));
  ASSERT_EQ(error_text(read), "");
  const nlohmann::json rows = nlohmann::json::parse(*read).at("sheets")[0].at("rows");
  EXPECT_EQ(rows[1][14], controls);
  EXPECT_EQ(rows[2][9], "Ann " + escape_like);
  EXPECT_EQ(rows[2][13], std::string(32'767, 'n'));
}

TEST(CsvExport, AValueASpreadsheetWouldRunAsAFormulaGoesOutAsText) {
  Contact contact = contact_of("=HYPERLINK(\"http://x.test\")", "+1 555", "-2");
  contact.phone = "@SUM(A1)";
  contact.salutation = "\tDr.";
  contact.title = "\rMD";
  const std::string text = contacts_csv({contact}, {});
  const std::string row = text.substr(text.find("\r\n") + 2);
  EXPECT_EQ(
      row,
      "\"'\tDr.\",\"'=HYPERLINK(\"\"http://x.test\"\")\",\"'+1 555\",\"'\rMD\","
      "ann@example.com,\"'@SUM(A1)\",\"Acme, Inc\",Pediatrics,Malm\xC3\xB6,,Y,\"'-2\",,,\r\n");
}

// Runs `work` in a child process that is refused what the file permissions refuse, also when
// the tests run as root; answers what the child printed.
std::string as_an_ordinary_user(const std::function<std::string()>& work) {
  int pipe_ends[2];
  EXPECT_EQ(::pipe(pipe_ends), 0);
  const pid_t child = ::fork();
  // The capabilities are dropped in a child because the change can't then affect the tests that
  // follow. Only the printed text comes back: a failed expectation inside `work` would not count
  // in the parent.
  if (child == 0) {
    ::close(pipe_ends[0]);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    // Version 3 of the interface spreads the capability bits over two 32-bit elements, so the
    // kernel fills and reads an array of two.
    __user_cap_data_struct data[2]{};
    ::syscall(SYS_capget, &header, data);
    // Both capabilities have numbers below 32, so their bits are in the first element.
    // CAP_DAC_READ_SEARCH goes as well because it also bypasses permission checks, for reading
    // files and searching folders.
    data[0].effective &= ~((1U << CAP_DAC_OVERRIDE) | (1U << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header, data);
    const std::string said = work();
    [[maybe_unused]] const auto sent = ::write(pipe_ends[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(pipe_ends[1]);
  std::string said;
  char buffer[512];
  // The loop ends when the child's write end is closed, which needs the parent's own copy closed
  // first. Reading before waitpid keeps a child with much to say from blocking on a full pipe.
  for (ssize_t got = 0; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(pipe_ends[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}

struct Writer {
  const char* what;
  std::function<Result<ExportSummary>(const std::filesystem::path&)> write;
};

TEST(Export, AFileThatCannotBeWrittenFailsWithItsReasonAndLeavesNothing) {
  const std::vector<PracticeWithContacts> practices{
      practice_with("Acme", "Pediatrics", {contact_of("Ann", "Lee", "")})};
  const std::vector<Practice> owners{practices[0].practice};
  const std::vector<Writer> writers{
      {"workbook",
       [&](const auto& target) {
         return write_contacts_workbook(listed_practices(practices, {}), target);
       }},
      {"CSV",
       [&](const auto& target) {
         return write_contacts_csv(listed_contacts(practices[0].contacts, owners), target);
       }},
  };
  for (const Writer& writer : writers) {
    ScratchFolder folder;
    const auto read_only = folder.path() / "read-only";
    std::filesystem::create_directory(read_only);
    std::filesystem::permissions(
        read_only, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const std::string said =
        as_an_ordinary_user([&] { return error_text(writer.write(read_only / "contacts.out")); });
    EXPECT_NE(said.find("could not write " + (read_only / "contacts.out").string()),
              std::string::npos)
        << writer.what << ": " << said;
    EXPECT_TRUE(names_in(read_only).empty()) << writer.what;

    const auto gone = folder.path() / "gone" / "contacts.out";
    EXPECT_NE(error_text(writer.write(gone)), "") << writer.what;
    EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"read-only"}) << writer.what;

    // A folder standing where the file would go is left as it is.
    const auto taken = folder.path() / "taken";
    std::filesystem::create_directory(taken);
    EXPECT_NE(error_text(writer.write(taken)), "") << writer.what;
    EXPECT_TRUE(std::filesystem::is_directory(taken)) << writer.what;
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"read-only", "taken"}))
        << writer.what;
  }
}

// The database failing part-way through the rows: the failure goes on to the caller and no
// file, whole or partial, is left.
TEST(Export, ASourceThatFailsPartWayLeavesNoFile) {
  const std::vector<PracticeWithContacts> practices{
      practice_with("Acme", "Pediatrics", {contact_of("Ann", "Lee", "")}),
      practice_with("Birch", "Pediatrics", {contact_of("Bo", "Ng", "")})};
  WorkbookSource workbook = listed_practices(practices, {});
  workbook.practices_of = [&](const std::string& /*category*/,
                              const std::function<void(const PracticeWithContacts&)>& each) {
    each(practices[0]);
    throw std::runtime_error("disk I/O error");
  };
  const std::vector<Contact> contacts{contact_of("Ann", "Lee", "")};
  const ContactSource csv = [&](const std::function<void(const CsvContact&)>& each) {
    each(CsvContact{contacts[0], "", ""});
    throw std::runtime_error("disk I/O error");
  };
  const std::vector<Writer> writers{
      {"workbook", [&](const auto& target) { return write_contacts_workbook(workbook, target); }},
      {"CSV", [&](const auto& target) { return write_contacts_csv(csv, target); }},
  };
  for (const Writer& writer : writers) {
    ScratchFolder folder;
    EXPECT_THROW(writer.write(folder.path() / "contacts.out"), std::runtime_error) << writer.what;
    EXPECT_TRUE(names_in(folder.path()).empty()) << writer.what;
  }
}

TEST(Export, AnExistingFileIsReplacedWhole) {
  ScratchFolder folder;
  const auto target = folder.path() / "contacts.csv";
  std::ofstream(target) << std::string(10000, 'x');
  const std::vector<Contact> contacts{contact_of("Ann", "Lee", "")};
  ASSERT_EQ(error_text(write_contacts_csv(listed_contacts(contacts, {}), target)), "");
  EXPECT_EQ(file_text(target).find("xxxx"), std::string::npos);
  EXPECT_EQ(names_in(folder.path()), std::set<std::string>{"contacts.csv"});
}

struct SheetNameCase {
  const char* category;
  const char* sheet;
};

TEST(SheetNames, CategoriesBecomeNamesSpreadsheetProgramsAccept) {
  // The set is shared by all cases, so their order matters: a later category can collide with a
  // name handed out earlier.
  std::set<std::string> taken;
  // "PEDIATRICS" collides with "Pediatrics" because case doesn't count when names are compared.
  // Long names are cut to 31 characters, not bytes. The last two categories are the same up to
  // that cut, so the second is shortened to 27 characters to leave room for the 4 of " (2)".
  const std::vector<SheetNameCase> cases{
      {"Pediatrics", "Pediatrics"},
      {"", "Uncategorized"},
      {"PEDIATRICS", "PEDIATRICS (2)"},
      {"a/b\\c?d*e[f]g:h", "a_b_c_d_e_f_g_h"},
      {"'quoted'", "quoted"},
      {"Ünïcödé category that is far too long for a sheet", "Ünïcödé category that is far to"},
      {"Ünïcödé category that is far too long, again", "Ünïcödé category that is fa (2)"},
  };
  for (const SheetNameCase& c : cases) {
    EXPECT_EQ(sheet_name_for(c.category, taken), c.sheet) << c.category;
  }
}

}  // namespace
}  // namespace quorvel
