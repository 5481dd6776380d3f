#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "backup/backup_answers.hpp"
#include "export/export_outcome.hpp"
#include "records/contact.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/record_json.hpp"
#include "records/template.hpp"

namespace quorvel {
namespace {

TEST(RecordsWrite, PracticeWritesEveryKeyInOrder) {
  const Practice practice{4,        "North", "Peds",  "V-1",          "555", "1 Main",
                          "Austin", "TX",    "78701", "Pediatrician", "n"};
  EXPECT_EQ(to_json_text(practice),
            R"({"id":4,"name":"North","type_":"Peds","veeva_id":"V-1","phone":"555",)"
            R"("street":"1 Main","city":"Austin","state":"TX","zip":"78701",)"
            R"("category":"Pediatrician","notes":"n"})");
  // A default Practice has no id, and the key is still written, as null; the empty texts are
  // written as "" instead.
  EXPECT_EQ(to_json_text(Practice{}),
            R"({"id":null,"name":"","type_":"","veeva_id":"","phone":"","street":"","city":"",)"
            R"("state":"","zip":"","category":"","notes":""})");
}

TEST(RecordsWrite, ContactWritesAbsentPracticeFieldsAsNull) {
  Contact contact;
  // The smallest signed 64-bit value has no literal of its own: the minus applies to
  // 9223372036854775808, which does not fit long long. Both ends of the range must keep their 19
  // digits, which a detour through double would lose.
  contact.id = -9223372036854775807LL - 1;
  contact.practice_id = 9223372036854775807LL;
  contact.practice_city = "Austin";
  contact.first_name = "Ann";
  contact.emailed = true;
  EXPECT_EQ(to_json_text(contact),
            R"({"id":-9223372036854775808,"practice_id":9223372036854775807,)"
            R"("practice_name":null,"practice_category":null,"practice_city":"Austin",)"
            R"("practice_state":null,"salutation":"","first_name":"Ann","last_name":"",)"
            R"("title":"","email":"","phone":"","emailed":true,"notes":"",)"
            R"("last_emailed_at":null})");
  contact.last_emailed_at = "2024-03-12T09:30:00Z";
  EXPECT_TRUE(to_json_text(contact).ends_with(R"("last_emailed_at":"2024-03-12T09:30:00Z"})"));
}

TEST(RecordsWrite, TemplateTreeAndPlainValues) {
  EXPECT_EQ(to_json_text(Template{1, "C", "T", "S", "B"}),
            R"({"id":1,"category":"C","title":"T","subject":"S","body":"B"})");
  // Two contacts, so that the comma between list elements is checked too.
  PracticeWithContacts entry{Practice{}, {Contact{}, Contact{}}};
  EXPECT_EQ(to_json_text(std::vector{entry}), "[{\"practice\":" + to_json_text(Practice{}) +
                                                  ",\"contacts\":[" + to_json_text(Contact{}) +
                                                  "," + to_json_text(Contact{}) + "]}]");
  EXPECT_EQ(to_json_text(std::vector<Template>{}), "[]");
  EXPECT_EQ(to_json_text(std::vector<PracticeWithContacts>{{Practice{}, {}}}),
            "[{\"practice\":" + to_json_text(Practice{}) + ",\"contacts\":[]}]");
  EXPECT_EQ(to_json_text(Nothing{}), "null");
  EXPECT_EQ(to_json_text(std::int64_t{-12}), "-12");
}

// Every text of a record goes through the one JSON string writer; its cases are the writer's
// own tests. One text with a quote, a control character and a broken byte shows it is used.
TEST(RecordsWrite, TextsAreWrittenAsValidJson) {
  Template template_;
  template_.body = "say \"hi\"\n\xFF";
  const std::string json = to_json_text(template_);
  // In the raw part, \n is a backslash and an n, as JSON writes a line break. The replacement
  // bytes need an ordinary literal, since a raw one would not turn \xEF into a byte.
  EXPECT_NE(json.find(R"("body":"say \"hi\"\n)"
                      "\xEF\xBF\xBD\""),
            std::string::npos)
      << json;
  EXPECT_EQ(nlohmann::json::parse(json)["body"], "say \"hi\"\n\xEF\xBF\xBD");
}

struct AnswerCase {
  const char* what;
  std::string written;
  const char* expected;
};

// Answers whose fields may be left out: a key is written only with a value, and the commas
// stay right whichever fields are left out, the first ones included.
TEST(RecordsWrite, AnswersLeaveOutTheFieldsTheyDoNotHold) {
  Backup listed{"quorvel-20261216-093000-n1.db", "2026-12-16T09:30:00", 4096, 2, 5, {}};
  Backup unusable{"quorvel-20261216-093000-n2.db", "2026-12-16T09:30:00", 10, {}, {}, "damaged"};
  const std::vector<AnswerCase> cases{
      {"a backup", to_json_text(Backup{"b.db", "t", 1, {}, {}, {}}),
       R"({"name":"b.db","taken":"t","size":1})"},
      {"a listed backup", to_json_text(listed),
       R"({"name":"quorvel-20261216-093000-n1.db","taken":"2026-12-16T09:30:00","size":4096,)"
       R"("practices":2,"contacts":5})"},
      {"a backup that cannot be restored", to_json_text(unusable),
       R"({"name":"quorvel-20261216-093000-n2.db","taken":"2026-12-16T09:30:00","size":10,)"
       R"("error":"damaged"})"},
      {"no backup at start", to_json_text(BackupAtStart{}), R"({"backup":null})"},
      {"the desktop's export", to_json_text(ExportOutcome{"/tmp/a \"b\".csv", {}, {}, 3, 0}),
       R"({"path":"/tmp/a \"b\".csv","count":3,"cut":0})"},
      {"a download", to_json_text(ExportOutcome{{}, "a.xlsx", "/download/0a1b", 3, 1}),
       R"({"name":"a.xlsx","download":"/download/0a1b","count":3,"cut":1})"},
      {"a cancelled export", to_json_text(ExportCancelled{}), R"({"cancelled":true})"},
  };
  for (const AnswerCase& c : cases) {
    EXPECT_EQ(c.written, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace quorvel
