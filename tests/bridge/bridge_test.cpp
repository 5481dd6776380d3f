#include "bridge/bridge.hpp"

#include <SQLiteCpp/Database.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "lib/startup.hpp"
#include "records/record_reader.hpp"
#include "tests/bridge/bridge_fixture.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using testing::RecordingServices;
using testing::text_of;

class BridgeTest : public testing::BridgeFixture {
 protected:
  // Every table's rows, read through a second connection.
  std::string database_contents() {
    // A fresh read-only connection sees what has been committed to the file, not what the bridge's
    // own connection may still hold open.
    SQLite::Database reader((folder.path() / "quorvel.db").string(), SQLite::OPEN_READONLY);
    return testing::snapshot(reader);
  }
};

// Holds a complete practice, so a test that puts it under the wrong key, such as "Practice", is
// refused for the key and not for the contents.
const std::string kPractice =
    R"({"name":"Elm Pediatrics","type_":"","veeva_id":"","phone":"","street":"","city":"",)"
    R"("state":"","zip":"","category":"Pediatrician","notes":""})";

// The emailed text is pasted in as raw JSON, without quotes: "false" makes a readable contact,
// while "1" makes a number where a boolean is needed.
std::string contact_of(std::int64_t practice_id, const std::string& emailed) {
  return R"({"practice_id":)" + std::to_string(practice_id) +
         R"(,"salutation":"","first_name":"Ann","last_name":"Lee","title":"MD",)"
         R"("email":"ann@example.com","phone":"","emailed":)" +
         emailed + R"(,"notes":""})";
}

// The arguments are an owned string because some rows are joined at run time from kPractice or
// contact_of; the command is a plain literal.
struct Refusal {
  const char* command;
  std::string args;
  const char* key;  // the key the refusal must name; null when there is none
};

// Each call is refused before its command runs: the text names the command and the
// first offending key, and the database is left as it was.
TEST_F(BridgeTest, RefusesUnreadableArgumentsNamingCommandAndKey) {
  const std::vector<Refusal> refusals{
      {"mark_practice_emailed", R"({"practice_id":1,"emailed":true})", "practiceId"},
      {"mark_practice_emailed", R"({"practiceId":1})", "emailed"},
      {"mark_emailed", R"({"id":1,"emailed":1})", "emailed"},
      {"mark_emailed", R"({"id":1,"emailed":"true"})", "emailed"},
      {"mark_emailed", R"({"id":1,"emailed":null})", "emailed"},
      // Table order: `id` is looked at first, and a refusal stops there.
      {"mark_emailed", R"({"emailed":"yes"})", "id"},
      {"mark_emailed", R"({"id":"1","emailed":1})", "id"},
      {"delete_contact", R"({"id":"3"})", "id"},
      {"delete_contact", R"({"id":3.0})", "id"},
      {"delete_contact", R"({"id":3e0})", "id"},
      {"delete_contact", R"({"id":9223372036854775808})", "id"},
      {"delete_contact", R"({"id":null})", "id"},
      {"delete_contact", "{}", "id"},
      {"delete_practice", R"({"Id":1})", "id"},
      {"delete_template", R"({"id":[1]})", "id"},
      {"upsert_practice", R"({"practice":{"name":"x"}})", "practice"},
      {"upsert_practice", R"({"Practice":)" + kPractice + "}", "practice"},
      {"upsert_contact", R"({"contact":)" + contact_of(1, "1") + "}", "contact"},
      {"upsert_template", R"({"template":{"category":"","title":null,"subject":"","body":""}})",
       "template"},
      {"import_contacts", R"({"practices":{}})", "practices"},
      {"import_contacts", R"({"practices":[{"practice":)" + kPractice + "}]}", "practices"},
      {"get_contact_history", "{}", "id"},
      {"get_contact", "{}", "id"},
      {"get_contact", R"({"id":1.5})", "id"},
      {"get_practice_with_contacts", R"({"id":"1"})", "id"},
      {"get_contact_history", R"({"id":"1"})", "id"},
      {"add_contact_note", R"({"id":1})", "note"},
      {"add_contact_note", R"({"id":1,"note":null})", "note"},
      {"add_contact_note", R"({"id":1,"note":["x"]})", "note"},
      {"add_contact_note", R"({"note":"x"})", "id"},
      {"record_email_sent", R"({"id":1,"template_category":"P","template_title":"MD","subject":7})",
       "subject"},
      {"record_email_sent", R"({"id":1,"template_category":"P","subject":"S"})", "template_title"},
      {"record_email_sent", R"({"id":1,"template_category":null,"template_title":"","subject":""})",
       "template_category"},
      {"record_email_sent",
       R"({"id":true,"template_category":"","template_title":"","subject":""})", "id"},
      {"mark_contacts_emailed", R"({"ids":[1,2,1],"emailed":true})", "ids"},
      {"mark_contacts_emailed", R"({"ids":1,"emailed":true})", "ids"},
      {"mark_contacts_emailed", R"({"ids":["1"],"emailed":true})", "ids"},
      {"mark_contacts_emailed", R"({"ids":[1],"emailed":1})", "emailed"},
      {"mark_contacts_emailed", R"({"emailed":true})", "ids"},
      {"delete_contacts", R"({"ids":[3,3]})", "ids"},
      {"delete_contacts", R"({"ids":null})", "ids"},
      {"delete_practices", R"({"ids":[1.5]})", "ids"},
      {"delete_practices", R"({"id":1})", "ids"},
      {"set_practices_category", R"({"ids":[1]})", "category"},
      {"set_practices_category", R"({"ids":[1,1],"category":"Derm"})", "ids"},
      {"undo_change", R"({"undo":"4"})", "undo"},
      {"undo_change", "{}", "undo"},
      {"restore_deleted", R"({"practices":[],"contacts":[2,2]})", "contacts"},
      {"restore_deleted", R"({"contacts":[2]})", "practices"},
      {"start_mail_queue", R"({"template_id":null,"include_recent":false,"follow_up_days":30})",
       "ids"},
      {"start_mail_queue",
       R"({"ids":[1,1],"template_id":null,"include_recent":false,"follow_up_days":30})", "ids"},
      {"start_mail_queue", R"({"ids":[1],"include_recent":false,"follow_up_days":30})",
       "template_id"},
      {"start_mail_queue",
       R"({"ids":[1],"template_id":"2","include_recent":false,"follow_up_days":30})",
       "template_id"},
      {"start_mail_queue",
       R"({"ids":[1],"template_id":null,"include_recent":0,"follow_up_days":30})",
       "include_recent"},
      {"start_mail_queue",
       R"({"ids":[1],"template_id":null,"include_recent":true,"follow_up_days":1.5})",
       "follow_up_days"},
      {"send_mail_queue_letter", R"({"template_category":"","template_title":"","subject":""})",
       "position"},
      {"send_mail_queue_letter", R"({"position":0,"template_category":"","template_title":""})",
       "subject"},
      {"advance_mail_queue", R"({"position":0})", "step"},
      {"advance_mail_queue", R"({"position":"0","step":"skip"})", "position"},
      {"set_mail_queue_text", R"({"position":0,"template_id":null,"subject":""})", "body"},
      {"find_practice_duplicates", R"({"practice":{"name":"x"}})", "practice"},
      {"find_contact_duplicates", "{}", "contact"},
      {"dismiss_duplicates", R"({"ids":[1,2]})", "kind"},
      {"dismiss_duplicates", R"({"kind":"practices","ids":[1,"2"]})", "ids"},
      {"merge_practices", R"({"merged":[2],"winners":[]})", "keep"},
      {"merge_practices", R"({"keep":1,"merged":2,"winners":[]})", "merged"},
      {"merge_contacts", R"({"keep":1,"merged":[2],"winners":[{"field":"email"}]})", "winners"},
      {"merge_contacts", R"({"keep":1,"merged":[2],"winners":{}})", "winners"},
      {"edit_contact_note", R"({"id":1})", "note"},
      {"edit_contact_note", R"({"note":"x"})", "id"},
      {"delete_contact_note", R"({"id":"1"})", "id"},
      {"save_sender_profile", "{}", "profile"},
      {"save_sender_profile", R"({"profile":null})", "profile"},
      {"save_sender_profile", R"({"profile":{"name":"A","company":"","phone":""}})", "profile"},
      {"save_sender_profile", R"({"profile":{"name":"A","company":"","phone":7,"signature":""}})",
       "profile"},
      {"log_activity", "{}", "activity"},
      {"log_activity",
       R"({"activity":{"practice_id":1,"kind":"visit","at":"2027-01-04T09:30",)"
       R"("outcome":"Seen","note":""}})",
       "activity"},
      {"log_activity",
       R"({"activity":{"practice_id":1,"kind":"visit","at":"2027-01-04T09:30",)"
       R"("outcome":"Seen","contact_ids":["1"],"note":""}})",
       "activity"},
      {"log_activity",
       R"({"activity":{"practice_id":1,"kind":"visit","at":"2027-01-04T09:30",)"
       R"("outcome":"Seen","contact_ids":[],"note":"","next_step":{"due":"x"}}})",
       "activity"},
      {"get_practice_timeline", R"({"id":"1"})", "id"},
      {"get_contact_activities", "{}", "id"},
      {"set_next_step", R"({"practice_id":1,"due":"2027-01-04"})", "text"},
      {"set_next_step", R"({"practiceId":1,"due":"2027-01-04","text":"x"})", "practice_id"},
      {"complete_next_step", R"({"id":null})", "id"},
      {"set_visit_interval", R"({"practice_id":1})", "weeks"},
      {"set_visit_interval", R"({"practice_id":1,"weeks":2.5})", "weeks"},
      {"set_visit_interval", R"({"practice_id":1,"weeks":"2"})", "weeks"},
      {"set_category_interval", R"({"category":"P","weeks":null})", "weeks"},
      {"set_category_interval", R"({"weeks":2})", "category"},
      {"snooze_visit", R"({"practice_id":1,"until":20270104})", "until"},
      {"snooze_follow_up", R"({"until":"2027-01-04"})", "id"},
      {"get_call_plan", "{}", "today"},
      {"get_today", R"({"today":null,"follow_up_before":"2027-01-01T00:00:00Z"})", "today"},
      {"get_today", R"({"today":"2027-01-04"})", "follow_up_before"},
      {"get_coverage", R"({"today":["2027-01-04"]})", "today"},
  };
  const std::string before = database_contents();
  for (const Refusal& refusal : refusals) {
    const CallResult answer = call(refusal.command, refusal.args);
    EXPECT_FALSE(answer.has_value()) << refusal.command << " " << refusal.args;
    EXPECT_NE(text_of(answer).find(std::string("`") + refusal.command + "`"), std::string::npos)
        << text_of(answer);
    EXPECT_NE(text_of(answer).find(std::string("`") + refusal.key + "`"), std::string::npos)
        << text_of(answer);
  }
  EXPECT_EQ(database_contents(), before);
}

TEST_F(BridgeTest, ABulkCallNamesAtMostTheStatedNumberOfRecords) {
  std::string ids;
  for (std::size_t id = 1; id <= kMostIdentifiers + 1; ++id) {
    ids += (ids.empty() ? "" : ",") + std::to_string(id);
  }
  const CallResult answer = call("delete_contacts", R"({"ids":[)" + ids + "]}");
  EXPECT_NE(
      text_of(answer).find("expected at most " + std::to_string(kMostIdentifiers) + " identifiers"),
      std::string::npos)
      << text_of(answer).substr(0, 200);
  EXPECT_NE(text_of(answer).find("`ids`"), std::string::npos) << text_of(answer).substr(0, 200);
}

TEST_F(BridgeTest, AnExportThatNamesOneContactTwiceOrNoneIsRefusedInWords) {
  const CallResult practice = call("upsert_practice", R"({"practice":)" + kPractice + "}");
  ASSERT_TRUE(practice.has_value());
  const CallResult contact =
      call("upsert_contact", R"({"contact":)" + contact_of(std::stoll(*practice), "false") + "}");
  ASSERT_TRUE(contact.has_value());
  for (const std::string command : {"host.export_csv", "host.export_vcard"}) {
    const CallResult twice = call(command, R"({"ids":[)" + *contact + "," + *contact + "]}");
    EXPECT_NE(text_of(twice).find("the export names the same contact twice (identifier " +
                                  *contact + ")"),
              std::string::npos)
        << text_of(twice);
    const std::string unknown = text_of(call(command, R"({"ids":[)" + *contact + ",999]}"));
    EXPECT_NE(unknown.find("`" + command + "`"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("no contact has the identifier 999"), std::string::npos) << unknown;
    EXPECT_NE(text_of(call(command, R"({"ids":"1"})")).find("`ids`"), std::string::npos);
  }
}

// A list of identifiers is refused at its first element that is no number or repeats an
// earlier one, whatever follows it.
TEST_F(BridgeTest, AListOfIdentifiersIsRefusedAtItsFirstRepeatOrOtherValue) {
  struct Case {
    std::string ids;
    std::string says;
  };
  // A long list is read whole before its repeats are looked for: 1 to 9,999, then `tail`.
  const auto long_list = [](const std::string& tail) {
    std::string ids = "[";
    for (int id = 1; id < 10'000; ++id) {
      ids += std::to_string(id) + ",";
    }
    return ids + tail + "]";
  };
  for (const Case& refused : std::vector<Case>{
           {"[3,1,2,1,3]", "the same contact twice (identifier 1)"},
           {"[7,8,8,\"x\"]", "the same contact twice (identifier 8)"},
           {"[7,\"x\",8,8]", "every element must be a contact's identifier"},
           {"[5,6,5,6]", "the same contact twice (identifier 5)"},
           {long_list("9000,3,9000"), "the same contact twice (identifier 9000)"},
           {long_list("10000,\"x\",2"), "every element must be a contact's identifier"},
           {long_list("10000"), "no contact has the identifier 1"},
       }) {
    const std::string answer = text_of(call("host.export_csv", R"({"ids":)" + refused.ids + "}"));
    EXPECT_NE(answer.find(refused.says), std::string::npos)
        << refused.ids.substr(0, 40) << ": " << answer;
  }
}

TEST_F(BridgeTest, ASelectionWorkbookRefusesARepeatedOrUnknownContactInWords) {
  const CallResult practice = call("upsert_practice", R"({"practice":)" + kPractice + "}");
  ASSERT_TRUE(practice.has_value());
  const CallResult contact =
      call("upsert_contact", R"({"contact":)" + contact_of(std::stoll(*practice), "false") + "}");
  ASSERT_TRUE(contact.has_value());
  EXPECT_NE(text_of(call("host.export_selection_workbook",
                         R"({"ids":[)" + *contact + "," + *contact + "]}"))
                .find("names the same contact twice"),
            std::string::npos);
  const std::string unknown =
      text_of(call("host.export_selection_workbook", R"({"ids":[)" + *contact + ",999]}"));
  EXPECT_NE(unknown.find("no contact has the identifier 999"), std::string::npos) << unknown;
  EXPECT_NE(
      text_of(call("host.export_selection_workbook", R"({"ids":[1],"all":true})")).find("`all`"),
      std::string::npos);
}

TEST_F(BridgeTest, ArgumentTextThatIsNoObjectIsRefusedNamingTheCommand) {
  // Covers whole JSON values of the wrong kind, objects cut short, and text after the closing
  // brace. A single space is refused although empty text is accepted. get_stats needs no
  // arguments, so the refusal can only come from the text itself.
  for (const char* args : {"[]", "null", "3", "\"id\"", "{", "{\"id\":1", "{\"id\":1}x", " "}) {
    const CallResult answer = call("get_stats", args);
    EXPECT_FALSE(answer.has_value()) << args;
    EXPECT_NE(text_of(answer).find("`get_stats`"), std::string::npos) << text_of(answer);
  }
}

// Texts at the edges of JSON, each with its whole answer: what reads as a value, what is no
// JSON at all, and which of several keys a refusal names.
TEST_F(BridgeTest, ArgumentTextsAtTheEdgesOfJsonGetExactAnswers) {
  const std::string not_json = "invalid args for command `delete_contact`: not valid JSON";
  // The number follows as the parser read it. 18446744073709551616 is 2^64, too large even for an
  // unsigned 64-bit integer, so it is expected back as the floating point 1.8446744073709552e+19.
  const std::string not_integer =
      "invalid args `id` for command `delete_contact`: invalid type: floating point ";
  // An answer of null means the delete ran. With a repeated id the last value wins, so "1" is
  // dropped for 12345; a leading byte order mark is skipped; -0 is an integer but -0.0 is not. The
  // explicit length 9 keeps the zero byte after the 8 characters of the object; without it the
  // text would end early and be valid. Of two unwanted keys, alpha is named although zeta is
  // written first.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases{
      {"delete_contact", R"({"id":"1","id":12345})", "null"},
      {"delete_contact", "\xEF\xBB\xBF{\"id\":1}", "null"},
      {"delete_contact", R"({"id":-0})", "null"},
      {"delete_contact",
       R"({"unused":)" + std::string(3000, '[') + std::string(3000, ']') + R"(,"id":1})", "null"},
      {"delete_contact", R"({"id":18446744073709551616})",
       not_integer + "`1.8446744073709552e+19`, expected a signed 64-bit integer"},
      {"delete_contact", R"({"id":-0.0})",
       not_integer + "`-0.0`, expected a signed 64-bit integer"},
      {"delete_contact", std::string("{\"id\":1}\0", 9), not_json},
      {"delete_contact", "{\"id\":1,\"x\":\"\xff\"}", not_json},
      {"delete_contact", R"({"id":1,"x":"\ud800"})", not_json},
      {"delete_contact", "[1]",
       "invalid args for command `delete_contact`: expected a JSON object, got array"},
      {"host.back_up_now", R"({"zeta":1,"alpha":2})",
       "invalid args `alpha` for command `host.back_up_now`: this call takes no such argument"},
  };
  const std::string before = database_contents();
  for (const auto& [name, args, expected] : cases) {
    EXPECT_EQ(text_of(call(name, args)), expected) << args;
  }
  // The deletes that do run name ids with no contact behind them, so even they must leave the rows
  // alone.
  EXPECT_EQ(database_contents(), before);
}

TEST_F(BridgeTest, ReadableArgumentsRunTheCommandAndAnswerJson) {
  // Empty text stands for {}; keys a command does not use are ignored.
  EXPECT_EQ(text_of(call("get_practices", "")), "[]");
  EXPECT_EQ(text_of(call("get_practices", R"({"unused":[1,2]})")), "[]");

  const CallResult practice = call("upsert_practice", R"({"practice":)" + kPractice + "}");
  ASSERT_TRUE(practice.has_value()) << text_of(practice);
  const std::int64_t practice_id = nlohmann::json::parse(text_of(practice)).get<std::int64_t>();

  const CallResult contact =
      call("upsert_contact", R"({"contact":)" + contact_of(practice_id, "false") + "}");
  ASSERT_TRUE(contact.has_value()) << text_of(contact);
  const std::string contact_id = text_of(contact);

  const std::vector<std::pair<std::string, std::string>> calls{
      {"mark_emailed", R"({"id":)" + contact_id + R"(,"emailed":true,"extra":"x"})"},
      {"mark_practice_emailed",
       R"({"practiceId":)" + std::to_string(practice_id) + R"(,"emailed":true})"},
      // A mark or delete that names nothing is no error.
      {"delete_contact", R"({"id":12345})"},
      {"delete_contact", R"({"id":-9223372036854775808})"},
  };
  for (const auto& [name, args] : calls) {
    const CallResult answer = call(name, args);
    EXPECT_TRUE(answer.has_value()) << name << ": " << text_of(answer);
    EXPECT_EQ(text_of(answer), "null");
  }
  const auto contacts = nlohmann::json::parse(text_of(call("get_contacts", "{}")));
  ASSERT_EQ(contacts.size(), 1U);
  EXPECT_EQ(contacts[0]["emailed"], true);
  EXPECT_EQ(contacts[0]["practice_name"], "Elm Pediatrics");

  const auto one =
      nlohmann::json::parse(text_of(call("get_contact", R"({"id":)" + contact_id + "}")));
  EXPECT_EQ(one, contacts[0]);
  const auto practice_tree =
      nlohmann::json::parse(text_of(call("get_practices_with_contacts", "")));
  EXPECT_EQ(nlohmann::json::parse(text_of(call("get_practice_with_contacts",
                                               R"({"id":)" + std::to_string(practice_id) + "}"))),
            practice_tree[0]);
  EXPECT_EQ(text_of(call("get_contact", R"({"id":12345})")), "null");

  const auto stats = nlohmann::json::parse(text_of(call("get_stats", "")));
  EXPECT_EQ(stats["sent"], 1);

  EXPECT_EQ(text_of(call("record_email_sent",
                         R"({"id":)" + contact_id +
                             R"(,"template_category":"Pediatrician","template_title":"MD",)"
                             R"("subject":"Hello"})")),
            "null");
  const CallResult note =
      call("add_contact_note", R"({"id":)" + contact_id + R"(,"note":"Left samples"})");
  ASSERT_TRUE(note.has_value()) << text_of(note);
  const auto history =
      nlohmann::json::parse(text_of(call("get_contact_history", R"({"id":)" + contact_id + "}")));
  ASSERT_EQ(history.size(), 3U);
  EXPECT_EQ(history[0]["id"], nlohmann::json::parse(text_of(note)));
  EXPECT_EQ(history[0]["note"], "Left samples");
  EXPECT_EQ(history[1]["kind"], "emailed");
  EXPECT_EQ(history[1]["subject"], "Hello");
  EXPECT_EQ(history[2]["kind"], "marked_sent");
  const auto listed = nlohmann::json::parse(text_of(call("get_contacts", "")));
  EXPECT_EQ(listed[0]["last_emailed_at"], history[1]["at"]);

  EXPECT_EQ(text_of(call("get_sender_profile", "")), "null");
  EXPECT_EQ(text_of(call("save_sender_profile",
                         R"({"profile":{"name":"Ann","company":"Acme","phone":"1",)"
                         R"("signature":"Best,\nAnn"}})")),
            "null");
  EXPECT_EQ(text_of(call("get_sender_profile", "")),
            R"({"name":"Ann","company":"Acme","phone":"1","signature":"Best,\nAnn"})");
}

TEST_F(BridgeTest, TheFieldLogAnswersInItsRecordsJsonForms) {
  const std::string practice_id =
      text_of(call("upsert_practice", R"({"practice":)" + kPractice + "}"));
  const std::string contact_id = text_of(call(
      "upsert_contact", R"({"contact":)" + contact_of(std::stoll(practice_id), "false") + "}"));
  const CallResult logged = call(
      "log_activity", R"({"activity":{"practice_id":)" + practice_id +
                          R"(,"kind":"visit","at":"2027-01-04T09:30","outcome":"Seen",)"
                          R"("contact_ids":[)" +
                          contact_id +
                          R"(],"note":"Samples","next_step":{"due":"2027-01-11","text":"Call"}}})");
  ASSERT_TRUE(logged.has_value()) << text_of(logged);
  EXPECT_EQ(text_of(call("get_practice_timeline", R"({"id":)" + practice_id + "}")),
            R"([{"id":)" + text_of(logged) +
                R"(,"source":"activity","kind":"visit","at":"2027-01-04T09:30","contact_ids":[)" +
                contact_id +
                R"(],"outcome":"Seen","note":"Samples","template_category":"",)"
                R"("template_title":"","subject":"","next_step":{"due":"2027-01-11",)"
                R"("text":"Call"}}])");
  EXPECT_EQ(
      text_of(call("set_visit_interval", R"({"practice_id":)" + practice_id + R"(,"weeks":1})")),
      "null");
  const auto plan =
      nlohmann::json::parse(text_of(call("get_call_plan", R"({"today":"2027-01-12"})")));
  ASSERT_EQ(plan.size(), 1U);
  EXPECT_EQ(plan[0]["due"], "2027-01-11");
  EXPECT_EQ(plan[0]["due_in_days"], -1);
  EXPECT_EQ(plan[0]["next_step"]["text"], "Call");
  EXPECT_EQ(text_of(call("get_coverage", R"({"today":"2027-01-12"})")),
            R"({"categories":[{"category":"Pediatrician","planned":1,"within":0}],)"
            R"("planned":1,"within":0})");
  const auto today = nlohmann::json::parse(text_of(
      call("get_today", R"({"today":"2027-01-12","follow_up_before":"2027-01-01T00:00:00Z"})")));
  EXPECT_EQ(today["visits"].size(), 1U);
  EXPECT_EQ(today["next_steps"].size(), 1U);
  EXPECT_EQ(today["next_due"], nullptr);
  // Null takes the practice back to its category's interval, which it does not have.
  EXPECT_EQ(
      text_of(call("set_visit_interval", R"({"practice_id":)" + practice_id + R"(,"weeks":null})")),
      "null");
  EXPECT_EQ(nlohmann::json::parse(
                text_of(call("get_call_plan", R"({"today":"2027-01-12"})")))[0]["interval_weeks"],
            nullptr);
}

TEST_F(BridgeTest, CommandErrorsPassThroughUnchanged) {
  // Practice 999 does not exist, but the arguments are readable, so the command runs and SQLite's
  // own message comes back without the "invalid args" wording.
  const CallResult answer =
      call("upsert_contact", R"({"contact":)" + contact_of(999, "false") + "}");
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(text_of(answer), "FOREIGN KEY constraint failed");
}

TEST_F(BridgeTest, UnknownNamesAreRefusedNamingThem) {
  const std::string before = database_contents();
  // Names are matched whole and by letter case: a trailing space, a bare "host." or an added "2"
  // is enough to make a name unknown.
  for (const char* name : {"foo", "Get_Practices", "get_practices ", "", "dispatch",
                           "host.shell_open", "host.open", "host.", "host.open_url2"}) {
    const CallResult answer = call(name, "{}");
    EXPECT_FALSE(answer.has_value()) << name;
    EXPECT_EQ(text_of(answer), "command `" + std::string(name) + "` not found");
  }
  EXPECT_TRUE(services.opened.empty());
  EXPECT_EQ(services.background_runs, 0);
  EXPECT_EQ(database_contents(), before);
}

TEST(BridgeWithoutState, CommandsAreRefusedNamingStateAndCommand) {
  RecordingServices services;
  Bridge bridge(services);
  std::vector<CallResult> answers;
  // Captures the vector by reference, so answers must outlive every call that was given this
  // callback.
  const auto keep = [&](CallResult answer) { answers.push_back(std::move(answer)); };

  bridge.call("get_templates", "{}", keep);
  // An unknown name is reported as not found even without state, so the name is looked up before
  // the state is asked for.
  bridge.call("no_such_command", "{}", keep);
  // Host services need no database.
  bridge.call("host.open_url", R"({"path":"mailto:ann@example.com"})", keep);

  // The indexes below hold only if each call answered exactly once and in order, so a wrong count
  // ends the test here.
  ASSERT_EQ(answers.size(), 3U);
  EXPECT_FALSE(answers[0].has_value());
  EXPECT_NE(text_of(answers[0]).find("`state`"), std::string::npos) << text_of(answers[0]);
  EXPECT_NE(text_of(answers[0]).find("`get_templates`"), std::string::npos) << text_of(answers[0]);
  EXPECT_EQ(text_of(answers[1]), "command `no_such_command` not found");
  EXPECT_TRUE(answers[2].has_value()) << text_of(answers[2]);
}

// A front door whose services fail unexpectedly: the call is answered, nothing escapes.
class ThrowingServices : public HostServices {
 public:
  // Throws without touching the completion, so an answer that arrives can only have come from the
  // bridge.
  void open_url(const std::string& /*url*/, Completion /*done*/) override {
    throw std::runtime_error("no opener");
  }
  void run_in_background(std::function<CallResult()> /*work*/, Completion /*done*/) override {
    throw std::runtime_error("no worker");
  }
  void save_export(const std::string& /*suggested_name*/, ExportWriter /*write*/,
                   Completion /*done*/) override {
    throw std::runtime_error("no save dialog");
  }
};

TEST(BridgeWithFailingServices, AnswersInsteadOfThrowing) {
  ThrowingServices services;
  Bridge bridge(services);
  std::vector<CallResult> answers;
  const auto keep = [&](CallResult answer) { answers.push_back(std::move(answer)); };
  EXPECT_NO_THROW(bridge.call("host.open_url", R"({"path":"mailto:ann@example.com"})", keep));
  // The data has to be valid Base64; otherwise the call would be refused for its argument and
  // never reach the service that throws.
  EXPECT_NO_THROW(bridge.call("host.read_workbook", R"({"data":"UEsDBA=="})", keep));
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_FALSE(answers[0].has_value());
  EXPECT_NE(text_of(answers[0]).find("no opener"), std::string::npos) << text_of(answers[0]);
  EXPECT_FALSE(answers[1].has_value());
  EXPECT_NE(text_of(answers[1]).find("no worker"), std::string::npos) << text_of(answers[1]);
}

struct UrlCase {
  const char* url;
  bool opened;
};

TEST_F(BridgeTest, OpenUrlOpensOnlyUrlsOfTheAllowedPattern) {
  const std::vector<UrlCase> cases{
      {"mailto:ann@example.com", true},
      {"mailto:_ann@example.com", true},
      {"mailto:1ann@example.com", true},
      {"mailto:éa@example.fr", true},  // a letter of another script
      {"mailto:名前@example.jp", true},
      {"mailto:٣a", true},  // an Arabic-Indic digit
      {"mailto:ab", true},  // a word character and one more
      {"mailto:ab?subject=Hi%20there&body=x", true},
      {"tel:5551234", true},
      {"http://example.com", true},
      {"https://example.com/path?q=1", true},
      {"mailto: ann@example.com", false},
      {"mailto:.ann@example.com", false},
      {"mailto:+ann@example.com", false},
      {"mailto:", false},
      {"mailto:a", false},
      {"mailto:a\nb", false},  // the last character is a line feed
      {"MAILTO:ann@example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"http:/example.com", false},
      {" mailto:ann@example.com", false},
      {"", false},
  };
  std::vector<std::string> expected_opened;
  for (const UrlCase& c : cases) {
    // Building the arguments with the JSON library escapes the line feed in one of the URLs, so
    // the refusal is about the URL and not about broken JSON.
    const CallResult answer = call("host.open_url", nlohmann::json{{"path", c.url}}.dump());
    EXPECT_EQ(answer.has_value(), c.opened) << c.url << ": " << text_of(answer);
    if (c.opened) {
      EXPECT_EQ(text_of(answer), "null");
      expected_opened.emplace_back(c.url);
    } else {
      EXPECT_NE(text_of(answer).find("`path`"), std::string::npos) << text_of(answer);
    }
  }
  // Compares text and order, so a URL that was altered, repeated or opened despite a refusal would
  // show up.
  EXPECT_EQ(services.opened, expected_opened);
}

TEST_F(BridgeTest, OpenUrlRefusesBadArgumentsAndAChosenProgram) {
  const std::vector<Refusal> refusals{
      {"host.open_url", R"({"path":"mailto:ann@example.com","with":"firefox"})", "with"},
      {"host.open_url", R"({"path":"mailto:ann@example.com","with":null})", "with"},
      {"host.open_url", R"({"url":"mailto:ann@example.com"})", "url"},
      {"host.open_url", R"({})", "path"},
      {"host.open_url", R"({"path":null})", "path"},
      {"host.open_url", R"({"path":["mailto:ann@example.com"]})", "path"},
  };
  for (const Refusal& refusal : refusals) {
    const CallResult answer = call(refusal.command, refusal.args);
    EXPECT_FALSE(answer.has_value()) << refusal.args;
    EXPECT_NE(text_of(answer).find("`host.open_url`"), std::string::npos) << text_of(answer);
    EXPECT_NE(text_of(answer).find(std::string("`") + refusal.key + "`"), std::string::npos)
        << text_of(answer);
  }
  EXPECT_FALSE(call("host.open_url", "[]").has_value());
  EXPECT_TRUE(services.opened.empty());
}

TEST_F(BridgeTest, ReadWorkbookRefusesDataThatIsNoBase64) {
  // "UEs" lacks its padding, and the hyphen belongs to the URL variant of the alphabet. In
  // "UEsDBA=\n" the line feed takes the place of the last padding sign, so the length is still 8,
  // a multiple of 4, and only a check of the characters can catch it.
  for (const char* args :
       {R"({})", R"({"data":null})", R"({"data":12})", R"({"data":"UEs"})",
        R"({"data":"UEsD BA=="})", R"({"data":"UEsDBA=\n"})", R"({"data":"UEsDB-=="})"}) {
    const CallResult answer = call("host.read_workbook", args);
    EXPECT_FALSE(answer.has_value()) << args;
    EXPECT_NE(text_of(answer).find("`data`"), std::string::npos) << text_of(answer);
  }
  // The data is checked before any work is handed to the background.
  EXPECT_EQ(services.background_runs, 0);
}

TEST_F(BridgeTest, ReadWorkbookHandsTheBytesToTheReaderInTheBackground) {
  // Valid Base64 of bytes that are no workbook: the reader's own refusal comes back.
  const CallResult answer = call("host.read_workbook", R"({"data":"bm90IGEgd29ya2Jvb2s="})");
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(text_of(answer), "The file is not an Excel workbook (.xlsx or .xlsm).");
  EXPECT_EQ(services.background_runs, 1);
}

std::string sample_workbook() {
  // A file that cannot be opened yields an empty string instead of an error, so callers check for
  // that first.
  std::ifstream file(QUORVEL_FIXTURES_DIR "/sample-workbook.xlsx", std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(BridgeTest, ReadWorkbookFromBytesAnswersAsFromBase64) {
  const std::string bytes = sample_workbook();
  ASSERT_FALSE(bytes.empty());
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  const CallResult from_text =
      call("host.read_workbook", std::string(R"({"data":")") + encoded + "\"}");
  // GLib allocated the text, so g_free must release it; the arguments above hold their own copy.
  g_free(encoded);
  std::vector<CallResult> answers;
  bridge.call_with_bytes("host.read_workbook", bytes,
                         [&](CallResult answer) { answers.push_back(std::move(answer)); });
  ASSERT_EQ(answers.size(), 1U);
  ASSERT_TRUE(from_text.has_value()) << text_of(from_text);
  EXPECT_NE(from_text->find("\"sheets\""), std::string::npos);
  EXPECT_EQ(text_of(answers.front()), *from_text);
  // One run for the Base64 call and one for the bytes.
  EXPECT_EQ(services.background_runs, 2);
}

TEST_F(BridgeTest, BytesAreRefusedByEveryOtherCall) {
  // Mixes a host call, database commands and an unknown name. The unknown one gets the same
  // refusal instead of "not found".
  for (const char* name : {"host.open_url", "get_contacts", "import_contacts", "host.nothing"}) {
    std::vector<CallResult> answers;
    bridge.call_with_bytes(name, "PK\x03\x04",
                           [&](CallResult answer) { answers.push_back(std::move(answer)); });
    ASSERT_EQ(answers.size(), 1U) << name;
    EXPECT_EQ(text_of(answers.front()),
              std::string("command `") + name + "` does not take a file's bytes");
  }
  EXPECT_EQ(services.background_runs, 0);
  EXPECT_TRUE(services.opened.empty());
}

}  // namespace
}  // namespace quorvel
