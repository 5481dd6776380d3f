// The import session through the bridge: a file's sheets read and kept by the back end, the
// page handed counts and one sheet's practices, and the chosen sheets imported, on a real
// database.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bridge/bridge.hpp"
#include "tests/bridge/bridge_fixture.hpp"
#include "tests/support/base64_text.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using nlohmann::json;
using testing::base64;
using testing::text_of;

// A stacked sheet: two practices in capitals with a street, each with one contact below.
const std::string kClinicsCsv =
    "Name,Title,Phone,Street,City,State,Zip\n"
    "ACME PEDIATRICS,,555-0100,1 Main St,Rye,NY,10580\n"
    "Ann Lee MD,,555-0101\n"
    "BIRCH CLINIC,,555-0200,2 Oak Ave,Greenwich,CT,06830\n"
    "Bob Stone,,555-0201\n";

std::string sample_workbook() {
  std::ifstream file(QUORVEL_FIXTURES_DIR "/sample-workbook.xlsx", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class PreviewCallsTest : public testing::BridgeFixture {
 protected:
  json preview_clinics() {
    const CallResult answer =
        call("host.preview_delimited",
             json{{"data", base64(kClinicsCsv)}, {"sheet", "Pediatrician"}}.dump());
    EXPECT_TRUE(answer.has_value()) << text_of(answer);
    return answer ? json::parse(*answer) : json();
  }
};

TEST_F(PreviewCallsTest, HandsOverCountsThenPracticesThenImportsTheChosenSheets) {
  const json preview = preview_clinics();
  EXPECT_EQ(preview["sheets"], json::parse(R"([{"name":"Pediatrician","selected":true,)"
                                           R"("practices":2,"contacts":2}])"));
  const std::string number = preview["preview"].dump();

  const CallResult practices =
      call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})");
  ASSERT_TRUE(practices.has_value()) << text_of(practices);
  const json groups = json::parse(*practices);
  ASSERT_EQ(groups.size(), 2U);
  EXPECT_EQ(groups[0]["practice"]["name"], "ACME PEDIATRICS");
  EXPECT_EQ(groups[0]["practice"]["category"], "Pediatrician");
  EXPECT_EQ(groups[0]["contacts"][0]["last_name"], "Lee");
  EXPECT_EQ(groups[0]["contacts"][0]["title"], "MD");
  EXPECT_EQ(groups[0]["standing"], "new");
  EXPECT_EQ(groups[0]["new_contacts"], 1);

  // A stored name is not stored again, whatever its letter case and surrounding spaces: the
  // stored practice gains the contacts it does not have, and keeps its own fields.
  ASSERT_TRUE(call("upsert_practice", json{{"practice",
                                            {{"name", " acme pediatrics"},
                                             {"type_", ""},
                                             {"veeva_id", ""},
                                             {"phone", ""},
                                             {"street", ""},
                                             {"city", ""},
                                             {"state", ""},
                                             {"zip", ""},
                                             {"category", "Kept"},
                                             {"notes", ""}}}}
                                          .dump())
                  .has_value());
  const json standing =
      json::parse(*call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})"));
  EXPECT_EQ(standing[0]["standing"], "stored");
  EXPECT_EQ(standing[0]["new_contacts"], 1);
  EXPECT_EQ(standing[1]["standing"], "new");
  json counts = json::parse(
      *call("host.count_preview_import", R"({"preview":)" + number + R"(,"sheets":[0]})"));
  ASSERT_EQ(counts["first_contacts"].size(), 2U);
  EXPECT_EQ(counts["first_contacts"][1]["practice_name"], "BIRCH CLINIC");
  EXPECT_EQ(counts["first_contacts"][1]["last_name"], "Stone");
  counts.erase("first_contacts");
  // The stored practice's empty street is one that the file could fill.
  EXPECT_EQ(counts, json::parse(R"({"new_practices":1,"stored_with_new_contacts":1,)"
                                R"("stored_with_nothing_new":0,"contacts":2,"known_contacts":0,)"
                                R"("fillable":1,"marked_sent":0})"));
  const CallResult stored =
      call("host.import_preview", R"({"preview":)" + number + R"(,"sheets":[0]})");
  ASSERT_TRUE(stored.has_value()) << text_of(stored);
  EXPECT_EQ(*stored, R"({"practices":1,"contacts":2,"added_to":1,"filled":0})");
  const json listed = json::parse(*call("get_practices_with_contacts", ""));
  ASSERT_EQ(listed.size(), 2U);
  EXPECT_EQ(listed[0]["practice"]["name"], " acme pediatrics");
  EXPECT_EQ(listed[0]["practice"]["category"], "Kept");
  EXPECT_EQ(listed[0]["practice"]["street"], "");
  ASSERT_EQ(listed[0]["contacts"].size(), 1U);
  EXPECT_EQ(listed[0]["contacts"][0]["last_name"], "Lee");
  EXPECT_EQ(listed[1]["practice"]["name"], "BIRCH CLINIC");
  EXPECT_EQ(listed[1]["practice"]["category"], "Pediatrician");
  ASSERT_EQ(listed[1]["contacts"].size(), 1U);
  EXPECT_EQ(listed[1]["contacts"][0]["last_name"], "Stone");

  // Everyone stored: nothing more is stored.
  EXPECT_EQ(text_of(call("host.import_preview", R"({"preview":)" + number + R"(,"sheets":[0]})")),
            R"({"practices":0,"contacts":0,"added_to":0,"filled":0})");
  EXPECT_EQ(json::parse(*call("get_stats", ""))["total_contacts"], 2);
}

// The import stores what import_contacts stores for the same practices.
TEST_F(PreviewCallsTest, ImportsAsImportContactsDoes) {
  const std::string number = preview_clinics()["preview"].dump();
  const CallResult practices =
      call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})");
  ASSERT_TRUE(practices.has_value()) << text_of(practices);
  ASSERT_EQ(text_of(call("host.import_preview", R"({"preview":)" + number + R"(,"sheets":[0]})")),
            R"({"practices":2,"contacts":2,"added_to":0,"filled":0})");
  const std::string imported = *call("get_practices_with_contacts", "");
  // The preview's list tells each practice's standing beside the records import_contacts takes.
  json sent = json::parse(*practices);
  for (json& group : sent) {
    group.erase("standing");
    group.erase("new_contacts");
  }

  // The same practices through import_contacts, into a database of their own.
  Result<std::unique_ptr<DbState>> opened = open_database_file(folder.path() / "other.db");
  ASSERT_TRUE(opened.has_value()) << opened.error().message;
  Bridge other(services);
  other.set_state(opened->get());
  std::vector<CallResult> answers;
  const auto keep = [&](CallResult answer) { answers.push_back(std::move(answer)); };
  other.call("import_contacts", R"({"practices":)" + sent.dump() + "}", keep);
  other.call("get_practices_with_contacts", "", keep);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(text_of(answers[0]), "2");
  EXPECT_EQ(text_of(answers[1]), imported);
}

TEST_F(PreviewCallsTest, AChosenFileIsReadWhereItLiesAsItsBytesWouldBe) {
  const std::string bytes = sample_workbook();
  ASSERT_FALSE(bytes.empty());
  const CallResult from_bytes = call_with_bytes("host.preview_workbook", bytes);
  ASSERT_TRUE(from_bytes.has_value()) << text_of(from_bytes);
  const CallResult from_base64 =
      call("host.preview_workbook", json{{"data", base64(bytes)}}.dump());
  ASSERT_TRUE(from_base64.has_value()) << text_of(from_base64);

  const std::filesystem::path picked = folder.path() / "picked.xlsx";
  std::ofstream(picked, std::ios::binary) << bytes;
  services.picked = {picked};
  const CallResult from_path =
      call("host.preview_chosen_file", R"({"name":"picked.xlsx","sheet":"picked"})");
  ASSERT_TRUE(from_path.has_value()) << text_of(from_path);

  json sheets = json::parse(*from_bytes)["sheets"];
  EXPECT_GT(sheets.size(), 0U);
  EXPECT_EQ(json::parse(*from_base64)["sheets"], sheets);
  EXPECT_EQ(json::parse(*from_path)["sheets"], sheets);
  // Each preview replaces the one before under a new number.
  EXPECT_LT(json::parse(*from_bytes)["preview"], json::parse(*from_path)["preview"]);

  // A name the user did not pick, or a path in place of a name, reads nothing.
  for (const char* name : {"other.xlsx", "picked", "../picked.xlsx"}) {
    EXPECT_EQ(
        text_of(call("host.preview_chosen_file", json{{"name", name}, {"sheet", "x"}}.dump())),
        "null")
        << name;
  }
  // A picked file that is gone, or a folder, is refused with the reason.
  std::filesystem::create_directory(folder.path() / "folder.xlsx");
  services.picked = {folder.path() / "gone.csv", folder.path() / "folder.xlsx"};
  EXPECT_EQ(text_of(call("host.preview_chosen_file", R"({"name":"gone.csv","sheet":"x"})")),
            "could not read gone.csv: No such file or directory");
  EXPECT_EQ(text_of(call("host.preview_chosen_file", R"({"name":"folder.xlsx","sheet":"x"})")),
            "could not read folder.xlsx: it is not a file");
}

TEST_F(PreviewCallsTest, APreviewReplacedOrClosedIsGoneAndAFailedReadKeepsTheOneBefore) {
  const std::string first = preview_clinics()["preview"].dump();
  const std::string asked = R"(,"sheets":[0]})";
  ASSERT_TRUE(call("host.preview_practices", R"({"preview":)" + first + asked).has_value());

  // Bytes that are no workbook: the reader's refusal, and the preview before stays.
  EXPECT_EQ(text_of(call_with_bytes("host.preview_workbook", "not a workbook")),
            "The file is not an Excel workbook (.xlsx or .xlsm).");
  ASSERT_TRUE(call("host.preview_practices", R"({"preview":)" + first + asked).has_value());

  const std::string second = preview_clinics()["preview"].dump();
  const std::string gone = "The file's sheets were lost. Choose the file again.";
  EXPECT_EQ(text_of(call("host.preview_practices", R"({"preview":)" + first + asked)), gone);
  // Closing an older preview leaves the newer one alone.
  EXPECT_EQ(text_of(call("host.close_preview", R"({"preview":)" + first + "}")), "null");
  ASSERT_TRUE(call("host.preview_practices", R"({"preview":)" + second + asked).has_value());
  EXPECT_EQ(text_of(call("host.close_preview", R"({"preview":)" + second + "}")), "null");
  EXPECT_EQ(text_of(call("host.preview_practices", R"({"preview":)" + second + asked)), gone);
}

TEST_F(PreviewCallsTest, RefusesBadArgumentsNamingTheKeyAndStoresNothing) {
  const std::string number = preview_clinics()["preview"].dump();
  struct Case {
    const char* name;
    std::string args;
    const char* expected;  // a part of the refusal
  };
  const std::vector<Case> cases{
      {"host.preview_practices", R"({"sheets":[0]})", "`preview`"},
      {"host.preview_practices", R"({"preview":"1","sheets":[0]})", "`preview`"},
      {"host.preview_practices", R"({"preview":)" + number + "}", "`sheets`"},
      {"host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[-1]})", "`sheets`"},
      {"host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0.5]})", "`sheets`"},
      {"host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[1]})",
       "the file has no sheet 2"},
      {"host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0],"x":1})", "`x`"},
      {"host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0,0,0]})",
       "the sheet at position 0 is named twice"},
      {"host.import_preview", R"({"preview":)" + number + R"(,"sheets":[0,0]})",
       "the sheet at position 0 is named twice"},
      {"host.import_preview", R"({"preview":)" + number + "}", "`sheets`"},
      {"host.import_preview", R"({"preview":)" + number + R"(,"sheets":[1]})",
       "the file has no sheet 2"},
      {"host.import_preview", R"({"preview":)" + number + R"(,"sheets":[0],"stored_names":[]})",
       "`stored_names`"},
      {"host.import_preview", R"({"preview":)" + number + R"(,"sheets":[0],"fill_empty":1})",
       "`fill_empty`"},
      {"host.count_preview_import", R"({"preview":)" + number + "}", "`sheets`"},
      {"host.count_preview_import", R"({"preview":)" + number + R"(,"sheets":[1]})",
       "the file has no sheet 2"},
      {"host.import_preview",
       R"({"preview":)" + std::to_string(std::stoi(number) + 1) + R"(,"sheets":[0]})",
       "The file's sheets were lost. Choose the file again."},
      {"host.preview_delimited", R"({"data":"bm8="})", "`sheet`"},
      {"host.preview_delimited", R"({"sheet":"a","data":"no base64"})", "`data`"},
      {"host.preview_workbook", R"({"data":"UEs","sheet":"a"})", "`sheet`"},
      {"host.preview_chosen_file", R"({"name":"a.xlsx"})", "`sheet`"},
      {"host.preview_chosen_file", R"({"name":1,"sheet":"a"})", "`name`"},
      {"host.close_preview", R"({})", "`preview`"},
  };
  for (const Case& refused : cases) {
    const CallResult answer = call(refused.name, refused.args);
    EXPECT_FALSE(answer.has_value()) << refused.name << " " << refused.args;
    EXPECT_NE(text_of(answer).find(refused.expected), std::string::npos)
        << refused.name << " " << refused.args << ": " << text_of(answer);
  }
  EXPECT_EQ(text_of(call("get_practices", "")), "[]");
  // The preview itself is untouched by the refusals.
  EXPECT_TRUE(
      call("host.preview_practices", R"({"preview":)" + number + R"(,"sheets":[0]})").has_value());
}

}  // namespace
}  // namespace quorvel
