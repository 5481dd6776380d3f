// The contacts' workbook and CSV file as the export calls write them: read from a real
// database while the file is written, in the lists' order or the order asked for.
#include <SQLiteCpp/Transaction.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "export/export_calls.hpp"
#include "lib/startup.hpp"
#include "tests/export/listed_sources.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel {
namespace {

using testing::error_text;
using testing::file_text;
using testing::practice_with;
using testing::ScratchFolder;

Contact person(const std::string& first, const std::string& last) {
  Contact contact;
  contact.first_name = first;
  contact.last_name = last;
  return contact;
}

// A database in `folder` holding `practices`.
std::unique_ptr<DbState> stored(const ScratchFolder& folder,
                                const std::vector<PracticeWithContacts>& practices) {
  Result<std::unique_ptr<DbState>> state = open_database_file(folder.path() / "quorvel.db");
  EXPECT_EQ(error_text(state), "");
  EXPECT_EQ(error_text(import_contacts(**state, practices)), "");
  return std::move(*state);
}

// The identifiers of the stored contacts with the first name `first`, in list order.
std::vector<std::int64_t> ids_of(DbState& state, const std::string& first) {
  const Result<std::vector<Contact>> contacts = get_contacts(state);
  EXPECT_EQ(error_text(contacts), "");
  std::vector<std::int64_t> ids;
  for (const Contact& contact : *contacts) {
    if (first.empty() || contact.first_name == first) {
      ids.push_back(*contact.id);
    }
  }
  return ids;
}

// The sheets of the file the job writes, as the workbook reader reads them.
nlohmann::json sheets_written(Result<ExportJob> job, const ScratchFolder& folder,
                              std::size_t expected_count) {
  EXPECT_EQ(error_text(job), "");
  const auto target = folder.path() / "out.xlsx";
  const Result<ExportSummary> written = job->write(target);
  EXPECT_EQ(error_text(written), "");
  EXPECT_EQ(written->count, expected_count);
  const Result<std::string> read = read_workbook(file_text(target));
  EXPECT_EQ(error_text(read), "");
  return nlohmann::json::parse(*read).at("sheets");
}

// Each row's practice name, or its contact's name under its practice.
std::vector<std::string> names_on(const nlohmann::json& sheet) {
  std::vector<std::string> names;
  for (const nlohmann::json& row : sheet.at("rows")) {
    names.push_back(row[0].is_string() ? row[0].get<std::string>() : row[9].get<std::string>());
  }
  return names;
}

// The sheets take their names in the order of the practice list, whatever order the practices
// were stored in, and each practice keeps its own contacts in the contacts list's order.
TEST(StoredExport, TheWorkbookHoldsPracticesAndContactsInTheListsOrder) {
  ScratchFolder folder;
  const std::unique_ptr<DbState> state = stored(
      folder, {practice_with("Beta", "pediatrics", {person("Cy", "Ames")}),
               practice_with("Alpha", "Pediatrics",
                             {person("Zed", "Lee"), person("Ann", "Moss"), person("Bob", "Lee")}),
               practice_with("Gamma", "Pediatrics", {}),
               practice_with("Alpha", "Pediatrics", {person("Al", "Zu")})});
  const nlohmann::json sheets = sheets_written(export_workbook_call(*state), folder, 5);
  ASSERT_EQ(sheets.size(), 2U);
  EXPECT_EQ(sheets[0].at("name"), "Pediatrics");
  EXPECT_EQ(sheets[1].at("name"), "pediatrics (2)");
  // Two practices of one name: each with its own contacts, in the order they were stored.
  EXPECT_EQ(names_on(sheets[0]),
            (std::vector<std::string>{"Practice", "Alpha", "Bob Lee", "Zed Lee", "Ann Moss",
                                      "Alpha", "Al Zu", "Gamma"}));
  EXPECT_EQ(names_on(sheets[1]), (std::vector<std::string>{"Practice", "Beta", "Cy Ames"}));
}

// A selection's workbook holds the selected contacts only, each under its practice; a practice
// or a category with none of them is left out, and so are the activities.
TEST(StoredExport, ASelectionsWorkbookHoldsItsContactsUnderTheirPracticesOnly) {
  ScratchFolder folder;
  const std::unique_ptr<DbState> state = stored(
      folder, {practice_with("Alpha", "Pediatrics", {person("Ann", "Lee"), person("Bob", "Moss")}),
               practice_with("Beta", "Pediatrics", {person("Cy", "Ames")}),
               practice_with("Delta", "Dermatology", {person("Di", "Nash")})});
  Activity visit;
  const Result<std::vector<Contact>> contacts = get_contacts(*state);
  ASSERT_EQ(error_text(contacts), "");
  visit.practice_id = contacts->front().practice_id;
  visit.kind = "visit";
  visit.at = "2027-01-04T09:30";
  visit.outcome = "Seen";
  ASSERT_EQ(error_text(log_activity(*state, visit)), "");
  const nlohmann::json sheets =
      sheets_written(export_selection_workbook_call(*state, ids_of(*state, "Bob")), folder, 1);
  ASSERT_EQ(sheets.size(), 1U);
  EXPECT_EQ(sheets[0].at("name"), "Pediatrics");
  EXPECT_EQ(names_on(sheets[0]), (std::vector<std::string>{"Practice", "Alpha", "Bob Moss"}));
}

// The field log's sheet, read from the database: oldest first, each line's contacts by name
// (salutation, first and last name, the empty ones left out) and the next step it set.
TEST(StoredExport, TheActivitiesSheetHoldsEveryActivityOldestFirstWithItsContactsAndStep) {
  ScratchFolder folder;
  Contact doctor = person("Ann", "Lee");
  doctor.salutation = "Dr.";
  const std::unique_ptr<DbState> state =
      stored(folder,
             {practice_with("Acme", "Pediatrics", {doctor, person("", "Park"), person("Cy", "")})});
  const Result<std::vector<Contact>> contacts = get_contacts(*state);
  ASSERT_EQ(error_text(contacts), "");
  Activity visit;
  visit.practice_id = contacts->front().practice_id;
  visit.kind = "visit";
  visit.at = "2027-01-04T09:30";
  visit.outcome = "Seen";
  visit.note = "Samples left";
  for (const Contact& contact : *contacts) {
    visit.contact_ids.push_back(*contact.id);
  }
  visit.next_step = PlannedStep{"2027-01-18", "Bring the new leaflet"};
  Activity call = visit;
  call.kind = "call";
  call.at = "2027-01-03T16:10";
  call.outcome = "No answer";
  call.note = "=front desk";
  call.contact_ids.clear();
  call.next_step.reset();
  ASSERT_EQ(error_text(log_activity(*state, visit)), "");
  ASSERT_EQ(error_text(log_activity(*state, call)), "");
  const nlohmann::json sheets = sheets_written(export_workbook_call(*state), folder, 3);
  ASSERT_EQ(sheets.size(), 2U);
  EXPECT_EQ(sheets[1].at("name"), "Activities");
  EXPECT_EQ(sheets[1].at("rows"), nlohmann::json::parse(R"([
      ["Date","Kind","Outcome","Practice","Contacts","Note","Next Step"],
      ["2027-01-03 16:10","Call","No answer","Acme",null,"=front desk",null],
      ["2027-01-04 09:30","Visit","Seen","Acme","Dr. Ann Lee; Park; Cy","Samples left",
       "2027-01-18: Bring the new leaflet"]])"));
}

// The CSV file reads the contacts as it writes, in the order asked for, with their practice's
// fields and their last e-mail; a file larger than the text gathered before each write comes
// out whole.
TEST(StoredExport, TheCsvFileHoldsTheContactsInTheOrderAskedFor) {
  ScratchFolder folder;
  std::vector<Contact> many;
  for (int index = 0; index < 20'000; ++index) {
    Contact contact = person("Person", std::to_string(index));
    contact.notes = std::string(60, 'n');
    contact.emailed = index % 2 == 0;
    many.push_back(contact);
  }
  PracticeWithContacts acme = practice_with("Acme, Inc", "Pediatrics", many);
  acme.practice.city = "Malmö";
  acme.practice.street = "1 Main St";
  acme.practice.zip = "02134";
  const std::unique_ptr<DbState> state = stored(folder, {acme});
  std::vector<std::int64_t> ids = ids_of(*state, "");
  std::reverse(ids.begin(), ids.end());
  Result<ExportJob> job = export_csv_call(*state, ids);
  ASSERT_EQ(error_text(job), "");
  const auto target = folder.path() / "out.csv";
  const Result<ExportSummary> written = job->write(target);
  ASSERT_EQ(error_text(written), "");
  EXPECT_EQ(written->count, ids.size());
  const std::string text = file_text(target);
  EXPECT_GT(text.size(), std::size_t{1} << 20);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), ids.size() + 1);
  for (const std::size_t line : {std::size_t{1}, std::size_t{2}, ids.size()}) {
    const Contact contact = **get_contact(*state, ids[line - 1]);
    EXPECT_EQ(lines[line], ",Person," + contact.last_name + ",,,,\"Acme, Inc\",Pediatrics," +
                               "Malm\xC3\xB6,," + (contact.emailed ? "Y" : "") + "," +
                               std::string(60, 'n') + ",1 Main St,02134," +
                               contact.last_emailed_at.value_or(""))
        << line;
  }
}

// The file is written from a connection of its own: the process's connection may be busy
// all the while (here held by this test, which a writer waiting for it would never get past),
// and what it has not committed stays out of the file.
TEST(StoredExport, TheFilesAreWrittenWhileTheProcesssConnectionIsBusy) {
  ScratchFolder folder;
  const std::unique_ptr<DbState> state =
      stored(folder, {practice_with("Acme", "Pediatrics", {person("Ann", "Lee")})});
  const std::vector<std::int64_t> ids = ids_of(*state, "Ann");
  Result<ExportJob> workbook = export_workbook_call(*state);
  Result<ExportJob> csv = export_csv_call(*state, ids);
  ASSERT_EQ(error_text(workbook), "");
  ASSERT_EQ(error_text(csv), "");
  const Result<int> held = state->run<int>([&](SQLite::Database& connection) {
    SQLite::Transaction uncommitted(connection);
    connection.exec("UPDATE contacts SET first_name = 'Zed'");
    EXPECT_EQ(error_text(workbook->write(folder.path() / "out.xlsx")), "");
    EXPECT_EQ(error_text(csv->write(folder.path() / "out.csv")), "");
    return 0;
  });
  ASSERT_EQ(error_text(held), "");
  const Result<std::string> read = read_workbook(file_text(folder.path() / "out.xlsx"));
  ASSERT_EQ(error_text(read), "");
  EXPECT_EQ(nlohmann::json::parse(*read).at("sheets")[0].at("rows")[2][9], "Ann Lee");
  EXPECT_NE(file_text(folder.path() / "out.csv").find(",Ann,Lee,"), std::string::npos);
}

TEST(StoredExport, AnIdentifierThatNamesNoContactRefusesTheExportBeforeTheFileIsAskedFor) {
  ScratchFolder folder;
  const std::unique_ptr<DbState> state =
      stored(folder, {practice_with("Acme", "Pediatrics", {person("Ann", "Lee")})});
  const std::int64_t stored_id = ids_of(*state, "Ann").front();
  for (const char* call : {"host.export_csv", "host.export_selection_workbook"}) {
    const std::vector<std::int64_t> ids{stored_id, stored_id + 7, stored_id + 9};
    const Result<ExportJob> job = std::string(call) == "host.export_csv"
                                      ? export_csv_call(*state, ids)
                                      : export_selection_workbook_call(*state, ids);
    EXPECT_EQ(error_text(job), "invalid args `ids` for command `" + std::string(call) +
                                   "`: no contact has the identifier " +
                                   std::to_string(stored_id + 7));
  }
}

}  // namespace
}  // namespace quorvel
