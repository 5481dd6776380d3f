/*
 * Checks which JSON values the record readers accept, the error text they give for the rest, and
 * where the fields they read end up. Each case names a reader and a function that builds a value;
 * the parameterized test builds the value, sends it through JSON text and the bridge's parser, and
 * compares the resulting error with the expected one. The samples are shared, so the helpers
 * change copies of them. Acceptance alone does not show that a value reached the right field, so a
 * separate test at the end reads records and looks at their members.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

#include "json/json_document.hpp"
#include "records/contact.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/record_reader.hpp"
#include "records/template.hpp"
#include "tests/support/case_label.hpp"

namespace quorvel {
namespace {

using nlohmann::json;

const json kSamplePractice = json::parse(
    R"({"id":3,"name":"North","type_":"Peds","veeva_id":"V","phone":"5","street":"1 Main",
        "city":"Austin","state":"TX","zip":"78701","category":"Pediatrician","notes":"n"})");
// The id is null, and practice_city, practice_state and last_emailed_at are left out, so the
// unchanged sample already shows that a contact is accepted without them.
const json kSampleContact = json::parse(
    R"({"id":null,"practice_id":3,"practice_name":"North","practice_category":null,
        "salutation":"Dr.","first_name":"Ann","last_name":"Lee","title":"MD","email":"a@x",
        "phone":"5","emailed":false,"notes":""})");
const json kSampleTemplate =
    json::parse(R"({"id":1,"category":"Pediatrician","title":"MD","subject":"S","body":"B"})");

// Selects the read function that error_of calls; a new enumerator needs its own case in that
// switch.
enum class Reader { kPractice, kContact, kTemplate, kPracticesWithContacts, kInteger, kFlag };

// Starts from a well-formed value of the reader's kind and changes one thing.
struct ReadCase {
  const char* label;
  Reader reader;
  // Called by the test body, so a case holds the recipe and the JSON is built only when that case
  // runs.
  std::function<json()> value;
  std::string error;  // empty: accepted
};

// The value as a call sends it: written out as JSON text and parsed by the bridge's reader.
JsonDocument sent(const json& value) { return JsonDocument::parse(value.dump()).value(); }

// Gives the reader's error message, or an empty text when the value is accepted, so one string
// comparison covers both outcomes. The lambda is generic because the readers return results of
// different types.
std::string error_of(Reader reader, const json& given) {
  const auto message = [](const auto& result) {
    return result ? std::string() : result.error().message;
  };
  const JsonDocument document = sent(given);
  const JsonValue value = document.root();
  switch (reader) {
    case Reader::kPractice:
      return message(read_practice(value));
    case Reader::kContact:
      return message(read_contact(value));
    case Reader::kTemplate:
      return message(read_template(value));
    case Reader::kPracticesWithContacts:
      return message(read_practices_with_contacts(value));
    case Reader::kInteger:
      return message(read_integer(value));
    case Reader::kFlag:
      return message(read_flag(value));
  }
  // Reached only when the reader matches no case above. The text is not empty, so even a case that
  // expects acceptance fails here instead of passing unread.
  return "unknown reader";
}

// Returns a function that yields the base with one key set. The lambda captures the base and the
// value by copy, but the key only as a pointer, so the key must outlive the case, as a string
// literal does.
std::function<json()> changed(const json& base, const char* key, json value) {
  return [=] {
    json copy = base;
    // Assigning through the key replaces an existing value or adds a missing one: "id" in the
    // practice sample is replaced, while "created_at" is added as an unknown key.
    copy[key] = value;
    return copy;
  };
}

// Like changed, but removes the key. Erasing a key that the base lacks does nothing, so a
// misspelled key would leave a complete record and the case would test something else.
std::function<json()> without(const json& base, const char* key) {
  return [=] {
    json copy = base;
    copy.erase(key);
    return copy;
  };
}

std::function<json()> same(const json& base) {
  return [=] { return base; };
}

// For values that are no variation of a sample, such as records given as arrays or bare numbers.
// Only the pointer is captured and the text is parsed when the function is called, so pass a
// string literal.
std::function<json()> text(const char* json_text) {
  return [=] { return json::parse(json_text); };
}

// A list with a single practice and its contacts, so error paths into it begin with `[0]`. The
// braces matter: nlohmann turns a list of pairs that each start with a string into an object, and
// json::array keeps the outer level a list.
json tree_with(const json& practice, const json& contacts) {
  return json::array({{{"practice", practice}, {"contacts", contacts}}});
}

// One fixture for records, lists and plain values; the case's reader tells them apart, so each
// suite below only adds cases.
class RecordReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RecordReading, AcceptsOrNamesTheBrokenField) {
  const ReadCase& example = GetParam();
  EXPECT_EQ(error_of(example.reader, example.value()), example.error);
}

// The middle of an integer error. A case puts what was found in front and, for a field, the path
// behind: "invalid type: null" + this + " at `practice_id`".
constexpr const char* kNotInteger = ", expected a signed 64-bit integer";

// The id may be missing or null, but a number must be written as an integer: 3.0 is refused
// although it is whole, and 3e0 is reported as `3.0` because dump writes the parsed double that
// way. 9223372036854775808 still fits an unsigned 64-bit integer, so the error calls it an
// integer; 18446744073709551616 does not, becomes a double and is reported as floating point. A
// record may also come as an array of its 11 values, and an error there still names the field: the
// null at index 7 is `state`.
INSTANTIATE_TEST_SUITE_P(
    Practices, RecordReading,
    ::testing::Values(
        ReadCase{"Complete", Reader::kPractice, same(kSamplePractice), ""},
        ReadCase{"WithoutId", Reader::kPractice, without(kSamplePractice, "id"), ""},
        ReadCase{"NullId", Reader::kPractice, changed(kSamplePractice, "id", nullptr), ""},
        ReadCase{"SmallestId", Reader::kPractice,
                 changed(kSamplePractice, "id", json::parse("-9223372036854775808")), ""},
        ReadCase{"LargestId", Reader::kPractice,
                 changed(kSamplePractice, "id", json::parse("9223372036854775807")), ""},
        ReadCase{"UnknownKeysIgnored", Reader::kPractice,
                 changed(kSamplePractice, "created_at", json::array({1, 2})), ""},
        ReadCase{"IdWithFraction", Reader::kPractice,
                 changed(kSamplePractice, "id", json::parse("3.0")),
                 std::string("invalid type: floating point `3.0`") + kNotInteger + " at `id`"},
        ReadCase{"IdWithExponent", Reader::kPractice,
                 changed(kSamplePractice, "id", json::parse("3e0")),
                 std::string("invalid type: floating point `3.0`") + kNotInteger + " at `id`"},
        ReadCase{
            "IdAboveRange", Reader::kPractice,
            changed(kSamplePractice, "id", json::parse("9223372036854775808")),
            std::string("invalid value: integer `9223372036854775808`") + kNotInteger + " at `id`"},
        ReadCase{"IdFarAboveRange", Reader::kPractice,
                 changed(kSamplePractice, "id", json::parse("18446744073709551616")),
                 std::string("invalid type: floating point `1.8446744073709552e+19`") +
                     kNotInteger + " at `id`"},
        ReadCase{"IdAsText", Reader::kPractice, changed(kSamplePractice, "id", "3"),
                 std::string("invalid type: string") + kNotInteger + " at `id`"},
        ReadCase{"MissingName", Reader::kPractice, without(kSamplePractice, "name"),
                 "missing field `name`"},
        ReadCase{"NullName", Reader::kPractice, changed(kSamplePractice, "name", nullptr),
                 "invalid type: null, expected a string at `name`"},
        ReadCase{"NumberNotes", Reader::kPractice, changed(kSamplePractice, "notes", 5),
                 "invalid type: integer `5`, expected a string at `notes`"},
        ReadCase{"MissingVeevaId", Reader::kPractice, without(kSamplePractice, "veeva_id"),
                 "missing field `veeva_id`"},
        ReadCase{"NotAnObject", Reader::kPractice, text("true"),
                 "invalid type: boolean `true`, expected a Practice"},
        ReadCase{"ValuesInFieldOrder", Reader::kPractice,
                 text(R"([null,"N","","","","","","","","",""])"), ""},
        ReadCase{"TooFewValues", Reader::kPractice, text(R"([null,"N"])"),
                 "invalid length 2, expected a Practice with 11 values"},
        ReadCase{"NullValueInFieldOrder", Reader::kPractice,
                 text(R"([1,"N","","","","","",null,"","",""])"),
                 "invalid type: null, expected a string at `state`"}),
    testing::CaseLabel{});

// A contact has 15 fields, and only the last, last_emailed_at, may be left off the array form: 14
// or 15 values are accepted and 16 are refused. Unlike the id, practice_id must be present and not
// null, though 0 is accepted. The emailed flag takes only a JSON boolean, so 1 and "true" are both
// errors.
INSTANTIATE_TEST_SUITE_P(
    Contacts, RecordReading,
    ::testing::Values(
        ReadCase{"Complete", Reader::kContact, same(kSampleContact), ""},
        ReadCase{"PracticeFieldsAbsent", Reader::kContact,
                 [] {
                   json copy = kSampleContact;
                   // The sample holds only the first two of these keys. Erasing the other two
                   // changes nothing now, but keeps the case right if the sample gains them.
                   for (const char* key :
                        {"practice_name", "practice_category", "practice_city", "practice_state"}) {
                     copy.erase(key);
                   }
                   return copy;
                 },
                 ""},
        ReadCase{"PracticeNameNumber", Reader::kContact,
                 changed(kSampleContact, "practice_name", 7),
                 "invalid type: integer `7`, expected a string at `practice_name`"},
        ReadCase{"PracticeIdZero", Reader::kContact, changed(kSampleContact, "practice_id", 0), ""},
        ReadCase{"MissingPracticeId", Reader::kContact, without(kSampleContact, "practice_id"),
                 "missing field `practice_id`"},
        ReadCase{"NullPracticeId", Reader::kContact,
                 changed(kSampleContact, "practice_id", nullptr),
                 std::string("invalid type: null") + kNotInteger + " at `practice_id`"},
        ReadCase{"MissingEmailed", Reader::kContact, without(kSampleContact, "emailed"),
                 "missing field `emailed`"},
        ReadCase{"EmailedAsNumber", Reader::kContact, changed(kSampleContact, "emailed", 1),
                 "invalid type: integer `1`, expected a boolean at `emailed`"},
        ReadCase{"EmailedAsText", Reader::kContact, changed(kSampleContact, "emailed", "true"),
                 "invalid type: string, expected a boolean at `emailed`"},
        ReadCase{"EmailedNull", Reader::kContact, changed(kSampleContact, "emailed", nullptr),
                 "invalid type: null, expected a boolean at `emailed`"},
        ReadCase{"NullEmail", Reader::kContact, changed(kSampleContact, "email", nullptr),
                 "invalid type: null, expected a string at `email`"},
        ReadCase{"ArrayAsSalutation", Reader::kContact,
                 changed(kSampleContact, "salutation", json::array()),
                 "invalid type: array, expected a string at `salutation`"},
        ReadCase{"ValuesInFieldOrder", Reader::kContact,
                 text(R"([null,0,null,null,null,null,"","A","","","","",true,""])"), ""},
        // The last e-mail is the back end's to work out: a caller may send it back as it was
        // written, or leave it out.
        ReadCase{"LastEmailedSentBack", Reader::kContact,
                 changed(kSampleContact, "last_emailed_at", "2024-03-12T09:30:00Z"), ""},
        ReadCase{"LastEmailedNumber", Reader::kContact,
                 changed(kSampleContact, "last_emailed_at", 3),
                 "invalid type: integer `3`, expected a string at `last_emailed_at`"},
        ReadCase{"ValuesWithLastEmailed", Reader::kContact,
                 text(R"([null,0,null,null,null,null,"","A","","","","",true,"",null])"), ""},
        ReadCase{"TooManyValues", Reader::kContact,
                 text(R"([null,0,null,null,null,null,"","A","","","","",true,"",null,1])"),
                 "invalid length 16, expected a Contact with 14 or 15 values"}),
    testing::CaseLabel{});

// An empty text is a valid title while null is not: a text field must hold a string, but that
// string may be empty.
INSTANTIATE_TEST_SUITE_P(
    Templates, RecordReading,
    ::testing::Values(
        ReadCase{"Complete", Reader::kTemplate, same(kSampleTemplate), ""},
        ReadCase{"EmptyTitle", Reader::kTemplate, changed(kSampleTemplate, "title", ""), ""},
        ReadCase{"NullTitle", Reader::kTemplate, changed(kSampleTemplate, "title", nullptr),
                 "invalid type: null, expected a string at `title`"},
        ReadCase{"MissingBody", Reader::kTemplate, without(kSampleTemplate, "body"),
                 "missing field `body`"},
        ReadCase{"ObjectSubject", Reader::kTemplate,
                 changed(kSampleTemplate, "subject", json::object()),
                 "invalid type: object, expected a string at `subject`"}),
    testing::CaseLabel{});

// Errors inside the tree carry the path from the outer list down, with indexes counted from 0. A
// value of the wrong type is located at the field itself, as in `[0].contacts`, while a missing
// field is located at the object that lacks it, as in `[0]`.
INSTANTIATE_TEST_SUITE_P(
    PracticesWithContacts, RecordReading,
    ::testing::Values(
        ReadCase{"EmptyList", Reader::kPracticesWithContacts, text("[]"), ""},
        ReadCase{"Complete", Reader::kPracticesWithContacts,
                 [] {
                   // The same contact twice: the reader does not refuse repeated entries.
                   return tree_with(kSamplePractice, json::array({kSampleContact, kSampleContact}));
                 },
                 ""},
        ReadCase{"PairInFieldOrder", Reader::kPracticesWithContacts,
                 [] {
                   // The pair itself may also come as an array, practice first and contacts
                   // second, just as a single record may.
                   return json::array({json::array({kSamplePractice, json::array()})});
                 },
                 ""},
        ReadCase{"NotAList", Reader::kPracticesWithContacts, text("{}"),
                 "invalid type: object, expected an array"},
        ReadCase{"MissingContacts", Reader::kPracticesWithContacts,
                 [] {
                   // The inner braces make an object with the one key "practice"; json::array
                   // keeps it inside a list of one element.
                   return json::array({{{"practice", kSamplePractice}}});
                 },
                 "missing field `contacts` at `[0]`"},
        ReadCase{"ContactsNotAList", Reader::kPracticesWithContacts,
                 [] { return tree_with(kSamplePractice, json::object()); },
                 "invalid type: object, expected an array at `[0].contacts`"},
        ReadCase{"PracticeWithoutName", Reader::kPracticesWithContacts,
                 [] { return tree_with(without(kSamplePractice, "name")(), json::array()); },
                 "missing field `name` at `[0].practice`"},
        ReadCase{"ThirdContactWithNullEmail", Reader::kPracticesWithContacts,
                 [] {
                   // The first entry is well formed and the fault sits in the third contact of the
                   // second one, so the expected path `[1].contacts[2].email` shows that both
                   // indexes are counted. The helpers return functions, which is why changed(...)
                   // is followed by a call.
                   json list = tree_with(kSamplePractice, json::array());
                   list.push_back(
                       {{"practice", kSamplePractice},
                        {"contacts", json::array({kSampleContact, kSampleContact,
                                                  changed(kSampleContact, "email", nullptr)()})}});
                   return list;
                 },
                 "invalid type: null, expected a string at `[1].contacts[2].email`"},
        ReadCase{"ContactWithoutPracticeId", Reader::kPracticesWithContacts,
                 [] {
                   return tree_with(kSamplePractice,
                                    json::array({without(kSampleContact, "practice_id")()}));
                 },
                 "missing field `practice_id` at `[0].contacts[0]`"}),
    testing::CaseLabel{});

// A value read on its own has no field around it, so these errors end without a path. Numbers and
// booleans do not stand in for each other: true is no integer and 0 is no flag.
INSTANTIATE_TEST_SUITE_P(
    PlainValues, RecordReading,
    ::testing::Values(ReadCase{"Integer", Reader::kInteger, text("-3"), ""},
                      ReadCase{"IntegerWithFraction", Reader::kInteger, text("3.5"),
                               std::string("invalid type: floating point `3.5`") + kNotInteger},
                      ReadCase{"IntegerAsBoolean", Reader::kInteger, text("true"),
                               std::string("invalid type: boolean `true`") + kNotInteger},
                      ReadCase{"Flag", Reader::kFlag, text("false"), ""},
                      ReadCase{"FlagAsNumber", Reader::kFlag, text("0"),
                               "invalid type: integer `0`, expected a boolean"}),
    testing::CaseLabel{});

// Complements the cases above, which see only the error text and would still pass if a reader
// stored a value in the wrong member.
TEST(RecordValues, ReadFieldsLandInTheirPlaces) {
  // The document that sent returns is a temporary, which lives until the end of this statement;
  // the record is therefore taken out with value() in the same expression.
  const Practice practice = read_practice(sent(kSamplePractice).root()).value();
  EXPECT_EQ(practice.id, 3);
  EXPECT_EQ(practice.type_, "Peds");
  EXPECT_EQ(practice.category, "Pediatrician");
  // A missing id and a null id must give the same result, an empty optional, and not a number such
  // as 0.
  EXPECT_EQ(read_practice(sent(without(kSamplePractice, "id")()).root())->id, std::nullopt);
  EXPECT_EQ(read_practice(sent(changed(kSamplePractice, "id", nullptr)()).root())->id,
            std::nullopt);

  // The array form with 14 values. Neighbouring values mostly differ, so a reader that is off by
  // one place gives a wrong member: 7 is the id, 3 the practice_id and "P" the practice_name.
  const Contact contact =
      read_contact(sent(json::parse(R"([7,3,"P",null,null,null,"Dr.","Ann","Lee","MD","a@x","5",
                                        true,"n"])"))
                       .root())
          .value();
  EXPECT_EQ(contact.id, 7);
  EXPECT_EQ(contact.practice_id, 3);
  EXPECT_EQ(contact.practice_name, "P");
  // Null becomes an absent value here, which is distinct from an empty text.
  EXPECT_EQ(contact.practice_category, std::nullopt);
  EXPECT_EQ(contact.last_name, "Lee");
  EXPECT_TRUE(contact.emailed);
  EXPECT_EQ(contact.notes, "n");

  const auto tree = read_practices_with_contacts(
                        sent(tree_with(kSamplePractice, json::array({kSampleContact}))).root())
                        .value();
  // ASSERT and not EXPECT, because the lines below index into the list and must not run when it is
  // empty.
  ASSERT_EQ(tree.size(), 1U);
  EXPECT_EQ(tree[0].practice.name, "North");
  ASSERT_EQ(tree[0].contacts.size(), 1U);
  EXPECT_EQ(tree[0].contacts[0].first_name, "Ann");
}

}  // namespace
}  // namespace quorvel
