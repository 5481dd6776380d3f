// A second list for practices already stored, through the bridge on a real database: the
// preview tells each practice's standing and what the import will store, the import adds only
// the contacts a stored practice does not have, and fills empty fields only when asked.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/bridge/bridge_fixture.hpp"
#include "tests/support/base64_text.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using nlohmann::json;
using testing::base64;
using testing::text_of;

json practice(const std::string& name, const std::string& street, const std::string& city) {
  return {{"name", name},       {"type_", ""},  {"veeva_id", ""}, {"phone", ""},
          {"street", street},   {"city", city}, {"state", "NY"},  {"zip", ""},
          {"category", "Kept"}, {"notes", ""}};
}

json contact(const std::string& first, const std::string& last, const std::string& title,
             const std::string& email) {
  return {{"practice_id", 0},  {"salutation", ""}, {"first_name", first},
          {"last_name", last}, {"title", title},   {"email", email},
          {"phone", ""},       {"emailed", false}, {"notes", ""}};
}

// The split-column layout: a practice row, then its contacts in columns I to N.
const std::string kSecondList =
    "Practice,Type,Veeva,Phone,Street,City,State,Zip,Sent,Contact Name,Title,Email,Phone,Notes\n"
    "ACME PEDIATRICS ,Peds,,555-0100,9 Other St,Rye,NY,10580\n"
    ",,,,,,,,,Annie Leeds,,ANN@Acme.com ,555-0111,\n"  // e-mail stored: already there
    ",,,,,,,,,JOSE NUNEZ,,,555-0112,\n"                // name stored with accents: already there
    ",,,,,,,,Y,Carl Young,,carl@young.com,,\n"         // new
    ",,,,,,,,,Carl Young,,,,\n"                        // the same new one again
    "Birch Clinic,Family,,555-0200,2 Oak Ave,Greenwich,CT,06830\n"
    ",,,,,,,,,Bob Stone,,bob@birch.com,,\n"
    "Stored Quiet,Family,,,,Rye,NY,\n"
    ",,,,,,,,,Quinn Hall,,quinn@quiet.com,,\n";

class StoredStandingTest : public testing::BridgeFixture {
 protected:
  void SetUp() override {
    BridgeFixture::SetUp();
    json acme{{"practice", practice("Acme Pediatrics", "1 Main St", "Harrison")},
              {"contacts",
               {contact("Ann", "Lee", "MD", "ann@acme.com"), contact("José", "Núñez", "", "")}}};
    json quiet{{"practice", practice("stored quiet", "", "Rye")},
               {"contacts", {contact("Quinn", "Hall", "", "")}}};
    ASSERT_EQ(text_of(call("import_contacts", json{{"practices", {acme, quiet}}}.dump())), "3");
    const CallResult preview =
        call("host.preview_delimited",
             json{{"data", base64(kSecondList)}, {"sheet", "Pediatrician"}}.dump());
    ASSERT_TRUE(preview.has_value()) << text_of(preview);
    number = json::parse(*preview)["preview"].dump();
  }

  std::string sheets(const std::string& more = "") const {
    return R"({"preview":)" + number + R"(,"sheets":[0])" + more + "}";
  }

  json stored() { return json::parse(*call("get_practices_with_contacts", "")); }

  std::string number;
};

TEST_F(StoredStandingTest, ThePreviewTellsEachPracticesStandingAndWhatTheImportWillStore) {
  const json listed = json::parse(*call("host.preview_practices", sheets()));
  ASSERT_EQ(listed.size(), 3U);
  EXPECT_EQ(listed[0]["standing"], "stored");
  EXPECT_EQ(listed[0]["new_contacts"], 1);  // Carl Young, once
  EXPECT_EQ(listed[0]["contacts"].size(), 4U);
  EXPECT_EQ(listed[1]["standing"], "new");
  EXPECT_EQ(listed[1]["new_contacts"], 1);
  EXPECT_EQ(listed[2]["standing"], "stored");
  EXPECT_EQ(listed[2]["new_contacts"], 0);

  json counts = json::parse(*call("host.count_preview_import", sheets()));
  // The first five of the file's seven contacts, as a letter would call them.
  ASSERT_EQ(counts["first_contacts"].size(), 5U);
  EXPECT_EQ(counts["first_contacts"][0]["first_name"], "Annie");
  EXPECT_EQ(counts["first_contacts"][0]["last_name"], "Leeds");
  EXPECT_EQ(counts["first_contacts"][0]["practice_name"], "ACME PEDIATRICS");
  EXPECT_EQ(counts["first_contacts"][4]["last_name"], "Stone");
  counts.erase("first_contacts");
  EXPECT_EQ(counts, json::parse(R"({"new_practices":1,"stored_with_new_contacts":1,)"
                                R"("stored_with_nothing_new":1,"contacts":2,"known_contacts":3,)"
                                R"("fillable":5,"marked_sent":1})"));
  // Counting stores nothing.
  EXPECT_EQ(json::parse(*call("get_stats", ""))["total_contacts"], 3);
}

struct FillCase {
  const char* name;
  const char* more;  // the import's further arguments
  const char* outcome;
  bool filled;
};

class StoredStandingImport : public StoredStandingTest,
                             public ::testing::WithParamInterface<FillCase> {};

TEST_P(StoredStandingImport, AddsOnlyNewContactsAndFillsEmptyFieldsOnlyWhenAsked) {
  const FillCase& c = GetParam();
  // What the file gives for a field empty in the store: taken only when asked.
  const auto given = [&](const char* value) { return c.filled ? value : ""; };
  EXPECT_EQ(text_of(call("host.import_preview", sheets(c.more))), c.outcome);
  const json all = stored();
  ASSERT_EQ(all.size(), 3U);
  const json& acme = all[0];
  EXPECT_EQ(acme["practice"]["name"], "Acme Pediatrics");
  EXPECT_EQ(acme["practice"]["phone"], given("555-0100"));
  EXPECT_EQ(acme["practice"]["type_"], given("Peds"));
  EXPECT_EQ(acme["practice"]["zip"], given("10580"));
  // Nothing stored is overwritten, asked or not.
  EXPECT_EQ(acme["practice"]["street"], "1 Main St");
  EXPECT_EQ(acme["practice"]["city"], "Harrison");
  EXPECT_EQ(acme["practice"]["category"], "Kept");
  ASSERT_EQ(acme["contacts"].size(), 3U);
  EXPECT_EQ(acme["contacts"][0]["first_name"], "Ann");
  EXPECT_EQ(acme["contacts"][0]["last_name"], "Lee");
  EXPECT_EQ(acme["contacts"][0]["email"], "ann@acme.com");
  EXPECT_EQ(acme["contacts"][0]["title"], "MD");
  EXPECT_EQ(acme["contacts"][0]["phone"], given("555-0111"));
  EXPECT_EQ(acme["contacts"][1]["first_name"], "José");
  EXPECT_EQ(acme["contacts"][1]["last_name"], "Núñez");
  EXPECT_EQ(acme["contacts"][1]["phone"], given("555-0112"));
  EXPECT_EQ(acme["contacts"][2]["first_name"], "Carl");
  EXPECT_EQ(acme["contacts"][2]["emailed"], true);
  // Imported as sent into a stored practice, dated at the import as any imported mark is.
  EXPECT_EQ(
      json::parse(*call("get_contact_history", json{{"id", acme["contacts"][2]["id"]}}.dump()))
          .size(),
      1U);
  EXPECT_EQ(all[1]["practice"]["name"], "Birch Clinic");
  EXPECT_EQ(all[1]["contacts"].size(), 1U);
  EXPECT_EQ(all[2]["practice"]["name"], "stored quiet");
  EXPECT_EQ(all[2]["practice"]["type_"], given("Family"));
  ASSERT_EQ(all[2]["contacts"].size(), 1U);
  EXPECT_EQ(all[2]["contacts"][0]["email"], given("quinn@quiet.com"));

  // A second import of the same list finds nothing new.
  EXPECT_EQ(text_of(call("host.import_preview", sheets(c.more))),
            R"({"practices":0,"contacts":0,"added_to":0,"filled":0})");
  EXPECT_EQ(json::parse(*call("get_stats", ""))["total_contacts"], 5);
}

INSTANTIATE_TEST_SUITE_P(
    Filling, StoredStandingImport,
    ::testing::Values(FillCase{"NotAsked", "",
                               R"({"practices":1,"contacts":2,"added_to":1,"filled":0})", false},
                      FillCase{"AskedNotTo", R"(,"fill_empty":false)",
                               R"({"practices":1,"contacts":2,"added_to":1,"filled":0})", false},
                      FillCase{"Asked", R"(,"fill_empty":true)",
                               R"({"practices":1,"contacts":2,"added_to":1,"filled":5})", true}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace quorvel
