#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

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
  EXPECT_EQ(to_json_text(Practice{}),
            R"({"id":null,"name":"","type_":"","veeva_id":"","phone":"","street":"","city":"",)"
            R"("state":"","zip":"","category":"","notes":""})");
}

TEST(RecordsWrite, ContactWritesAbsentPracticeFieldsAsNull) {
  Contact contact;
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

std::string replacements(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\xEF\xBF\xBD";  // U+FFFD
  return text;
}

struct Escape {
  const char* label;
  std::string text;
  std::string written;  // between the quotes
};

class TextEscaping : public ::testing::TestWithParam<Escape> {};

TEST_P(TextEscaping, WritesValidJsonThatReadsBackAsUnicodeText) {
  const Escape& example = GetParam();
  Template template_;
  template_.body = example.text;
  const std::string json = to_json_text(template_);
  const std::string prefix = R"(","body":")";
  const auto start = json.find(prefix) + prefix.size();
  EXPECT_EQ(json.substr(start, json.size() - start - 2), example.written);
  // nlohmann refuses invalid UTF-8, so parsing also proves the output is valid. What
  // is read back is the text itself, or the text with its broken bytes replaced.
  const bool replaced = example.written.find(replacements(1)) != std::string::npos;
  EXPECT_EQ(nlohmann::json::parse(json)["body"].get<std::string>(),
            replaced ? example.written : example.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextEscaping,
    ::testing::Values(Escape{"Plain", "Hello, world", "Hello, world"},
                      Escape{"QuoteAndBackslash", R"(say "hi" \o/)", R"(say \"hi\" \\o/)"},
                      Escape{"ShortEscapes", "a\nb\rc\td\be\ff", R"(a\nb\rc\td\be\ff)"},
                      Escape{"OtherControls",
                             std::string("\x01\x1f", 2) + std::string(1, '\0') + "\x7f",
                             "\\u0001\\u001f\\u0000\x7f"},
                      Escape{"Utf8PassesThrough",
                             "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8",
                             "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xE2\x80\xA8"},
                      Escape{"StrayContinuation", "a\x80z", "a" + replacements(1) + "z"},
                      Escape{"TruncatedSequence", "a\xE2\x82", "a" + replacements(2)},
                      // Each byte that starts no well-formed sequence becomes one U+FFFD.
                      Escape{"Overlong", "\xC0\xAF\xE0\x80\xAF", replacements(5)},
                      Escape{"Surrogate", "\xED\xA0\x80", replacements(3)},
                      Escape{"AboveUnicode", "\xF4\x90\x80\x80", replacements(4)}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quorvel
