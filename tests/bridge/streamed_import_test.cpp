// import_contacts through the bridge, which stores each practice as it reads the request's
// text: whatever is wrong with the request, and however late in it, the call gets the refusal
// that reading the whole text first gives, and the database is left as it was.
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "bridge/call_arguments.hpp"
#include "records/practice_with_contacts.hpp"
#include "tests/bridge/bridge_fixture.hpp"
#include "tests/support/case_label.hpp"
#include "tests/support/result_text.hpp"

namespace quorvel {
namespace {

using testing::text_of;

std::string practice(const std::string& name, const std::string& emailed = "false") {
  return R"({"practice":{"name":")" + name +
         R"(","type_":"","veeva_id":"","phone":"","street":"","city":"","state":"","zip":"",)"
         R"("category":"Pediatrician","notes":""},"contacts":[{"practice_id":0,"salutation":"",)"
         R"("first_name":"Ann","last_name":")" +
         name + R"(","title":"","email":"ann@example.com","phone":"","emailed":)" + emailed +
         R"(,"notes":""}]})";
}

// Three practices that read, then `last`.
std::string three_then(const std::string& last) {
  return R"({"practices":[)" + practice("North") + "," + practice("South") + "," +
         practice("West") + "," + last + "]}";
}

// What the call is answered when its whole text is read before anything is stored.
std::string refusal_of_whole_text(const std::string& text) {
  const Result<CallArguments> args = parse_arguments("import_contacts", text);
  if (!args) {
    return args.error().message;
  }
  const auto practices =
      read_argument("import_contacts", *args, "practices", read_practices_with_contacts);
  return practices ? "(reads)" : practices.error().message;
}

class StreamedImport : public testing::BridgeFixture {
 protected:
  std::string database_contents() {
    SQLite::Database reader((folder.path() / "quorvel.db").string(), SQLite::OPEN_READONLY);
    return testing::snapshot(reader);
  }
};

struct Malformed {
  const char* label;
  std::string text;
};

class MalformedRequest : public StreamedImport, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedRequest, IsRefusedAsWhenReadWholeAndStoresNothing) {
  ASSERT_EQ(text_of(call("import_contacts", R"({"practices":[)" + practice("Stored") + "]}")), "1");
  const std::string before = database_contents();
  const std::string& text = GetParam().text;
  const CallResult answer = call("import_contacts", text);
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(text_of(answer), refusal_of_whole_text(text));
  EXPECT_EQ(database_contents(), before);
  EXPECT_FALSE(state->poisoned());
  // The refusal left nothing open: the next import stores.
  EXPECT_EQ(text_of(call("import_contacts", three_then(practice("East")))), "4");
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MalformedRequest,
    ::testing::Values(
        Malformed{"WrongTypeInTheLastPractice", three_then(practice("East", "\"yes\""))},
        Malformed{"MissingFieldInTheLastPractice", three_then(R"({"practice":{"name":"East"}})")},
        Malformed{"NoPracticeLast", three_then("7")},
        Malformed{"IntegerBeyond64BitsLast", three_then(practice("East", "18446744073709551616"))},
        Malformed{"NoJsonInTheLastPractice", three_then(practice("East", "tru"))},
        Malformed{"InvalidUtf8InTheLastPractice", three_then(practice("East\xff"))},
        Malformed{"LoneSurrogateInTheLastPractice", three_then(practice(R"(East\ud800)"))},
        Malformed{"ControlCharacterInTheLastPractice", three_then(practice("East\x01"))},
        Malformed{"ByteOrderMarkBeforeThePractice", three_then("\xEF\xBB\xBF" + practice("East"))},
        Malformed{"EmptyElementLast", three_then("")},
        Malformed{"MissingComma",
                  R"({"practices":[)" + practice("North") + " " + practice("South") + "]}"},
        Malformed{"TextEndsInsideTheList", three_then(practice("East")).substr(0, 400)},
        Malformed{"TextEndsInsideAString", R"({"practices":[)" + practice("North") + R"(,"So)"},
        Malformed{"GarbageAfterTheRequest", three_then(practice("East")) + "x"},
        Malformed{"NulAfterTheRequest", three_then(practice("East")) + std::string(1, '\0')},
        Malformed{"BracketsThatDoNotPair", R"({"practices":[)" + practice("North") + "}}"},
        // No JSON anywhere outweighs a practice that cannot be read.
        Malformed{"WrongTypeFirstThenNoJson", R"({"practices":[)" + practice("North", "1") + "," +
                                                  practice("South", "nul") + "]}"},
        Malformed{"NoJsonUnderAnotherKeyAfterThePractices",
                  R"({"practices":[)" + practice("North") + R"(],"unused":[1,tru]})"},
        Malformed{"NoJsonUnderAnotherKeyBeforeThePractices",
                  R"({"unused":{"a":01},"practices":[)" + practice("North") + "]}"},
        Malformed{"PracticesNoList", R"({"practices":{}})"},
        Malformed{"PracticesMissing", R"({"other":[)" + practice("North") + "]}"},
        Malformed{"TheLastOfTwoPracticesKeysNoList",
                  R"({"practices":[)" + practice("North") + R"(],"practices":7})"},
        Malformed{"TheFirstOfTwoPracticesKeysNoJson",
                  R"({"practices":[tru],"practices":[)" + practice("North") + "]}"},
        Malformed{"NoObject", "[" + practice("North") + "]"}, Malformed{"NoText", ""},
        Malformed{"NotJsonAtAll", "practices"}),
    testing::CaseLabel{});

TEST_F(StreamedImport, AnyValidRequestStoresWhatItsWholeTextReads) {
  const std::vector<std::string> requests{
      "\xEF\xBB\xBF" + three_then(practice("East")),
      " {\n \"practices\" : [ " + practice("North") + " ,\n" + practice("South") + " ] }\n",
      // The last of a repeated key counts; the ones before need only be JSON.
      R"({"practices":[7],"practices":[)" + practice("North") + "]}",
      R"({"unused":[)" + std::string(3000, '[') + std::string(3000, ']') + R"(],"practices":[)" +
          practice("North") + R"(],"more":[1,{"a":[2]}]})",
      R"({"practices":[)" + practice(R"(A \"quoted\" [name], with {brackets})") + "]}",
      R"({"practices":[]})",
      R"({"practices":[ ]})",
  };
  for (const std::string& request : requests) {
    ASSERT_EQ(refusal_of_whole_text(request), "(reads)") << request;
    const CallResult answer = call("import_contacts", request);
    EXPECT_TRUE(answer.has_value()) << text_of(answer) << "\n" << request;
  }
  SQLite::Database reader((folder.path() / "quorvel.db").string(), SQLite::OPEN_READONLY);
  EXPECT_EQ(reader.execAndGet("SELECT group_concat(name, '|') FROM practices").getString(),
            "North|South|West|East|North|South|North|North|A \"quoted\" [name], with {brackets}");
}

// A practice that cannot be stored stops the storing, but the request is still read: a request
// at fault later on is refused for that.
TEST_F(StreamedImport, AStorageFailureYieldsToARefusalOfTheRequestLaterOn) {
  SQLite::Database side((folder.path() / "quorvel.db").string(), SQLite::OPEN_READWRITE);
  side.exec(
      "CREATE TRIGGER refuse_north BEFORE INSERT ON contacts WHEN NEW.last_name = 'North' "
      "BEGIN SELECT RAISE(ABORT, 'refused by test'); END;");
  const std::string before = database_contents();

  const std::string late_fault = three_then(practice("East", "\"yes\""));
  EXPECT_EQ(text_of(call("import_contacts", late_fault)), refusal_of_whole_text(late_fault));
  EXPECT_EQ(text_of(call("import_contacts", three_then(practice("East")))), "refused by test");
  EXPECT_EQ(database_contents(), before);
  EXPECT_FALSE(state->poisoned());
}

TEST_F(StreamedImport, AfterAnInternalFailureArgumentsAreRefusedFirstThenTheFailedDatabase) {
  const Result<int> failed =
      state->run<int>([](SQLite::Database&) -> int { throw std::out_of_range("test"); });
  ASSERT_FALSE(failed.has_value());
  ASSERT_TRUE(state->poisoned());
  EXPECT_EQ(text_of(call("import_contacts", R"({"practices":{}})")),
            refusal_of_whole_text(R"({"practices":{}})"));
  EXPECT_EQ(text_of(call("import_contacts", three_then(practice("East")))), kPoisonedLockMessage);
}

TEST(StreamedImportWithoutState, ArgumentsAreRefusedFirstThenTheMissingDatabase) {
  testing::RecordingServices services;
  Bridge bridge(services);
  std::vector<CallResult> answers;
  const auto keep = [&](CallResult answer) { answers.push_back(std::move(answer)); };
  bridge.call("import_contacts", R"({"practices":{}})", keep);
  bridge.call("import_contacts", three_then(practice("East")), keep);
  ASSERT_EQ(answers.size(), 2U);
  EXPECT_EQ(text_of(answers[0]), refusal_of_whole_text(R"({"practices":{}})"));
  EXPECT_NE(text_of(answers[1]).find("the database is not open yet"), std::string::npos)
      << text_of(answers[1]);
}

}  // namespace
}  // namespace quorvel
