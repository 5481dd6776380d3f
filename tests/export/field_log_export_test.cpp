// The field log's exports: the workbook's "Activities" sheet, the timeline CSV, and the
// planned visits as an iCalendar file read back by a real parser (Python's icalendar).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "export/calendar_export.hpp"
#include "export/csv_export.hpp"
#include "export/workbook_export.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "tests/export/listed_sources.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {
namespace {

using testing::error_text;
using testing::file_text;
using testing::listed_practices;
using testing::ScratchFolder;

// What a program printed on its standard output.
std::string output_of(const std::string& command) {
  std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  while (pipe && fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get()) != nullptr) {
    text += buffer.data();
  }
  return text;
}

PracticeWithContacts practice_in(const std::string& name, const std::string& category) {
  PracticeWithContacts entry;
  entry.practice.name = name;
  entry.practice.category = category;
  entry.practice.city = "Springfield";
  return entry;
}

const FieldLogLine kVisit{
    "2027-01-04 09:30", "Visit",        "Seen", "Acme",
    "Ann Lee; Bo Park", "Samples left", "",     "2027-01-18: Bring the new leaflet"};
const FieldLogLine kCall{"2027-01-05 16:10", "Call", "No answer", "Acme", "",
                         "=front desk",      "",     ""};

TEST(FieldLogExport, TheWorkbookCarriesTheActivitiesOnASheetTheImportPassesOver) {
  ScratchFolder folder;
  const auto target = folder.path() / "out.xlsx";
  // A category of the sheet's name moves aside.
  const std::vector<PracticeWithContacts> practices{practice_in("Acme", "Pediatrics"),
                                                    practice_in("Birch", "activities")};
  const std::vector<FieldLogLine> activities{kVisit, kCall};
  ASSERT_EQ(error_text(write_contacts_workbook(listed_practices(practices, activities), target)),
            "");
  const Result<std::string> read = read_workbook(file_text(target));
  ASSERT_EQ(error_text(read), "");
  const nlohmann::json sheets = nlohmann::json::parse(*read).at("sheets");
  ASSERT_EQ(sheets.size(), 3U);
  EXPECT_EQ(sheets[0].at("name"), "Pediatrics");
  EXPECT_EQ(sheets[1].at("name"), "activities (2)");
  EXPECT_EQ(sheets[2].at("name"), "Activities");
  EXPECT_EQ(sheets[2].at("rows"),
            nlohmann::json::parse(R"([["Date","Kind","Outcome","Practice","Contacts","Note",
      "Next Step"],["2027-01-04 09:30","Visit","Seen","Acme","Ann Lee; Bo Park","Samples left",
      "2027-01-18: Bring the new leaflet"],["2027-01-05 16:10","Call","No answer","Acme",null,
      "=front desk",null]])"));

  // The import's own reading of the same file: the Activities sheet holds no practice.
  std::vector<SheetRead> read_back;
  ASSERT_EQ(error_text(read_workbook_sheets(
                file_text(target), [&](Sheet sheet) { read_back.push_back(read_sheet(sheet)); })),
            "");
  ASSERT_EQ(read_back.size(), 3U);
  for (std::size_t index = 0; index < read_back.size(); ++index) {
    EXPECT_EQ(read_back[index].practices.size(), index == 2 ? 0U : 1U) << read_back[index].name;
    EXPECT_EQ(read_back[index].selected, index != 2) << read_back[index].name;
  }
}

TEST(FieldLogExport, AWorkbookWithoutActivitiesHasNoActivitiesSheet) {
  ScratchFolder folder;
  const auto target = folder.path() / "out.xlsx";
  const std::vector<PracticeWithContacts> practices{practice_in("Acme", "Activities")};
  ASSERT_EQ(error_text(write_contacts_workbook(listed_practices(practices, {}), target)), "");
  const nlohmann::json sheets =
      nlohmann::json::parse(*read_workbook(file_text(target))).at("sheets");
  ASSERT_EQ(sheets.size(), 1U);
  EXPECT_EQ(sheets[0].at("name"), "Activities");
}

TEST(FieldLogExport, TheTimelineCsvHasAHeaderAndOneLineAnEntryWithFormulasAsText) {
  EXPECT_EQ(field_log_csv({kVisit, kCall}),
            "\xEF\xBB\xBF"
            "Practice,Date,Kind,Outcome,Contacts,Note,E-mail,Next Step\r\n"
            "Acme,2027-01-04 09:30,Visit,Seen,Ann Lee; Bo Park,Samples left,,2027-01-18: Bring "
            "the new leaflet\r\n"
            "Acme,2027-01-05 16:10,Call,No answer,,\"'=front desk\",,\r\n");
}

TEST(FieldLogExport, TheCalendarIsReadByARealParserOneAllDayEventPerVisit) {
  ScratchFolder folder;
  const auto target = folder.path() / "visits.ics";
  const std::vector<PlannedVisit> visits{
      {7, "Acme, Pediatrics; North", "1 Main St, Springfield", "555 0100", "2027-01-31", 3,
       "Bring the new leaflet\nand samples"},
      {9, "Birch", "", "", "2027-02-28", 0, ""},
  };
  ASSERT_EQ(error_text(write_visits_calendar(visits, target)), "");
  const std::string text = file_text(target);
  EXPECT_NE(text.find("\r\n"), std::string::npos) << "lines end in CRLF";

  // Debian's own interpreter, which has Debian's icalendar package (another python3 may be
  // first on PATH).
  const std::string parsed = output_of(
      "/usr/bin/python3 " QUORVEL_EXPORT_TESTS_DIR "/read_calendar.py '" + target.string() + "'");
  ASSERT_FALSE(parsed.empty()) << text;
  const nlohmann::json calendar = nlohmann::json::parse(parsed);
  EXPECT_EQ(calendar.at("version"), "2.0");
  EXPECT_EQ(calendar.at("prodid"), "-//Quorvel//Quorvel CRM//EN");
  EXPECT_EQ(calendar.at("events"), nlohmann::json::parse(R"([
      {"uid":"visit-7-2027-01-31@com.quorvel.quorvelcrm","summary":"Visit Acme, Pediatrics; North",
       "start":"2027-01-31","end":"2027-02-01","location":"1 Main St, Springfield",
       "description":"Overdue by 3 days\nNext step: Bring the new leaflet\nand samples\nPhone: 555 0100",
       "stamp_is_utc":true},
      {"uid":"visit-9-2027-02-28@com.quorvel.quorvelcrm","summary":"Visit Birch",
       "start":"2027-02-28","end":"2027-03-01","location":"","description":"",
       "stamp_is_utc":true}])"));
}

}  // namespace
}  // namespace quorvel
