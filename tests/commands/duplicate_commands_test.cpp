#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "tests/commands/command_fixture.hpp"
#include "tests/support/case_label.hpp"

namespace quorvel {
namespace {

struct StoredPractice {
  std::string name, city;
  std::string phone = {};
  std::string veeva_id = {};
};

struct StoredContact {
  std::size_t practice;  // position in the case's practices
  std::string first_name, last_name;
  std::string email = {};
};

struct MatchCase {
  const char* label;
  std::vector<StoredPractice> practices;
  std::vector<StoredContact> contacts;
  // Each group as "why: record | record", strongest first; practices by name, contacts as
  // "first last (practice)".
  std::vector<std::string> practice_groups;
  std::vector<std::string> contact_groups;
};

void PrintTo(const MatchCase& match, std::ostream* out) { *out << match.label; }

std::string why_text(const std::vector<std::string>& why) {
  std::string text;
  for (const std::string& reason : why) text += (text.empty() ? "" : "+") + reason;
  return text + ":";
}

std::vector<std::string> described(const std::vector<PracticeGroup>& groups) {
  std::vector<std::string> texts;
  for (const PracticeGroup& group : groups) {
    std::string text = why_text(group.why);
    for (const Practice& practice : group.records) text += " " + practice.name + " |";
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> described(const std::vector<ContactGroup>& groups) {
  std::vector<std::string> texts;
  for (const ContactGroup& group : groups) {
    std::string text = why_text(group.why);
    for (const Contact& contact : group.records) {
      text += " " + contact.first_name + " " + contact.last_name + " (" +
              contact.practice_name.value_or("?") + ") |";
    }
    texts.push_back(text);
  }
  return texts;
}

std::vector<MatchCase> match_cases() {
  return {
      {"LegalFormsCaseAndSpacesAreSetAside",
       {{"Alpha Clinic", "Rye"},
        {"Alpha Clinic, P.C.", "Rye"},
        {"ALPHA CLINIC PLLC", "rye"},
        {"Alpha Clinic LLC", "Rye "},
        {"Alpha  Clinic Inc.", "Rye"},
        {"Alpha Clinic MD PA", "Rye"},
        {"Alpha Clinic, MD, P.A., Inc.", "Rye"}},
       {},
       {"same_city: ALPHA CLINIC PLLC | Alpha  Clinic Inc. | Alpha Clinic | Alpha Clinic LLC | "
        "Alpha Clinic MD PA | Alpha Clinic, MD, P.A., Inc. | Alpha Clinic, P.C. |"},
       {}},
      {"AccentsAndPunctuationAreSetAside",
       {{"Clínica Ångström", "Rye"},
        {"clinica-angstrom", "Rye"},
        {"St. Mary's Pediatrics", "Port Chester"},
        {"St Marys Pediatrics", "Port-Chester"}},
       {},
       {"same_city: Clínica Ångström | clinica-angstrom |",
        "same_city: St Marys Pediatrics | St. Mary's Pediatrics |"},
       {}},
      {"SamePhoneOrOutsideIdInDifferentCities",
       {{"Beta Care", "Rye", "(914) 555-0100"},
        {"Beta Care", "Harrison", "+1 914-555-0100"},
        {"Delta Care", "Rye", "", "V-17"},
        {"Delta Care PC", "Harrison", "", " v-17"}},
       {},
       {"same_outside_id: Delta Care | Delta Care PC |", "same_phone: Beta Care | Beta Care |"},
       {}},
      {"StrongestGroupFirst",
       {{"Echo Health", "Rye"},
        {"Echo Health", "Rye"},
        {"Fox Health", "Rye", "914 555 0101", "V-2"},
        {"Fox Health", "Rye", "914 555 0101", "V-2"},
        {"Golf Health", "Rye", "914 555 0102"},
        {"Golf Health", "Rye", "914 555 0102"}},
       {},
       {"same_outside_id+same_phone+same_city: Fox Health | Fox Health |",
        "same_phone+same_city: Golf Health | Golf Health |",
        "same_city: Echo Health | Echo Health |"},
       {}},
      {"WhatMustNotMatch",
       // One name in two cities with two phones; two names in one city with one phone; one
       // name with no city, phone or identifier to tell; a short number; no name.
       {{"Gamma Health", "Rye", "914-555-0100"},
        {"Gamma Health", "Harrison", "914-555-0199"},
        {"Alpha Clinic", "Rye", "914-555-0111"},
        {"Alpha Dental", "Rye", "914-555-0111"},
        {"Hotel Clinic", ""},
        {"Hotel Clinic", ""},
        {"India Clinic", "", "0"},
        {"India Clinic", "", "0"},
        {"", "Rye"},
        {"", "Rye"}},
       {},
       {},
       {}},
      {"ContactsOfOneAddressOrOneNameInOnePractice",
       {{"North Clinic", "Rye"}, {"South Clinic", "Harrison"}},
       {{0, "Ann", "Lee", "Ann.Lee@Example.test"},
        {1, "Annie", "Lee", " ann.lee@example.TEST"},
        {0, "Zoë", "Brontë"},
        {0, "zoe", "BRONTE"}},
       {},
       {"same_email: Ann Lee (North Clinic) | Annie Lee (South Clinic) |",
        "same_name_same_practice: zoe BRONTE (North Clinic) | Zoë Brontë (North Clinic) |"}},
      {"ContactsOfOneNameInDuplicatePractices",
       {{"Alpha Clinic", "Rye"}, {"Alpha Clinic, P.C.", "Rye"}},
       {{0, "Ann", "Lee"}, {1, "Ann", "Lee"}, {1, "Ann", "Lee"}},
       {"same_city: Alpha Clinic | Alpha Clinic, P.C. |"},
       {"same_name_same_practice+same_name_duplicate_practices: Ann Lee (Alpha Clinic) | Ann Lee "
        "(Alpha Clinic, P.C.) | Ann Lee (Alpha Clinic, P.C.) |"}},
      {"ContactsThatMustNotMatch",
       // One name in practices that are no duplicates; one surname only; one first name
       // only; no names at all; no address.
       {{"North Clinic", "Rye"}, {"South Clinic", "Rye"}},
       {{0, "Ann", "Lee"},
        {1, "Ann", "Lee"},
        {0, "Bo", "Lee"},
        {0, "Cy", ""},
        {0, "Cy", ""},
        {0, "", ""},
        {0, "", ""}},
       {},
       {}},
  };
}

class DuplicateMatching : public CommandTest, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(DuplicateMatching, FindsTheGroupsTheRulesMakeAndNoOthers) {
  std::vector<std::int64_t> practice_ids;
  for (const StoredPractice& stored : GetParam().practices) {
    Practice practice = practice_named(stored.name);
    practice.city = stored.city;
    practice.phone = stored.phone;
    practice.veeva_id = stored.veeva_id;
    practice_ids.push_back(ok(upsert_practice(*state_, practice)));
  }
  for (const StoredContact& stored : GetParam().contacts) {
    ok(upsert_contact(*state_, person(practice_ids.at(stored.practice), stored.first_name,
                                      stored.last_name, stored.email)));
  }
  const Duplicates found = ok(find_duplicates(*state_));
  EXPECT_EQ(described(found.practices), GetParam().practice_groups);
  EXPECT_EQ(described(found.contacts), GetParam().contact_groups);
}

INSTANTIATE_TEST_SUITE_P(Rules, DuplicateMatching, ::testing::ValuesIn(match_cases()),
                         testing::CaseLabel{});

class DuplicateCommands : public CommandTest {
 protected:
  std::int64_t practice_in(const std::string& name, const std::string& city) {
    Practice practice = practice_named(name);
    practice.city = city;
    return ok(upsert_practice(*state_, practice));
  }

  std::vector<std::string> practice_groups() {
    return described(ok(find_duplicates(*state_)).practices);
  }
};

TEST_F(DuplicateCommands, ADismissedGroupStaysDismissedUntilItGainsARecord) {
  const auto alpha = practice_in("Alpha Clinic", "Rye");
  const auto alpha_pc = practice_in("Alpha Clinic, P.C.", "Rye");
  const auto north = practice_in("North Clinic", "Rye");
  ok(upsert_contact(*state_, person(north, "Ann", "Lee", "ann@x.test")));
  ok(upsert_contact(*state_, person(north, "Ann", "Lee", "ANN@x.test")));

  ok(dismiss_duplicates(*state_, "practices", {alpha_pc, alpha}));
  EXPECT_EQ(practice_groups(), std::vector<std::string>{});
  EXPECT_EQ(ok(find_duplicates(*state_)).contacts.size(), 1U) << "only practices were dismissed";

  // A second start reads the same file.
  DbState reopened(testing::open_connection(file_));
  EXPECT_EQ(ok(find_duplicates(reopened)).practices.size(), 0U);

  practice_in("Alpha Clinic LLC", "Rye");
  EXPECT_EQ(practice_groups(),
            std::vector<std::string>{
                "same_city: Alpha Clinic | Alpha Clinic LLC | Alpha Clinic, P.C. |"});
}

TEST_F(DuplicateCommands, AGroupLeftSmallerByADeletionStaysDismissed) {
  const auto a = practice_in("Alpha Clinic", "Rye");
  const auto b = practice_in("Alpha Clinic PC", "Rye");
  const auto c = practice_in("Alpha Clinic LLC", "Rye");
  ok(dismiss_duplicates(*state_, "practices", {a, b, c}));
  ok(delete_practice(*state_, c));
  EXPECT_EQ(practice_groups(), std::vector<std::string>{});
}

TEST_F(DuplicateCommands, ADismissalThatCannotBeStoredIsRefusedAndStoresNothing) {
  const auto a = practice_in("Alpha Clinic", "Rye");
  const auto b = practice_in("Alpha Clinic PC", "Rye");
  struct Refused {
    const char* label;
    std::string kind;
    std::vector<std::int64_t> ids;
    std::string error;
  };
  for (const Refused& refused : std::vector<Refused>{
           {"NoKind",
            "people",
            {a, b},
            "the kind of records is `practices` or `contacts`, not "
            "`people`"},
           {"OneRecord", "practices", {a}, "a group of duplicates needs at least two records"},
           {"Twice",
            "practices",
            {a, a},
            "the identifier " + std::to_string(a) + " is named twice"},
           {"Missing",
            "practices",
            {a, 999},
            "no practice has the identifier 999; it may have "
            "been deleted"},
           {"PracticesAsContacts",
            "contacts",
            {a, b},
            "no contact has the identifier " + std::to_string(a) + "; it may have been deleted"},
       }) {
    EXPECT_EQ(error_of(dismiss_duplicates(*state_, refused.kind, refused.ids)), refused.error)
        << refused.label;
  }
  EXPECT_EQ(count("duplicate_dismissals"), 0);
  EXPECT_EQ(count("duplicate_dismissal_records"), 0);
}

TEST_F(DuplicateCommands, ARecordAboutToBeSavedIsToldWhichStoredOnesItWouldDuplicate) {
  const auto alpha = practice_in("Alpha Clinic", "Rye");
  const auto harrison = practice_in("Alpha Clinic", "Harrison");
  Practice typed = practice_named("ALPHA CLINIC, P.C.");
  typed.city = "Rye";
  const PracticeGroup group = ok(find_practice_duplicates(*state_, typed));
  EXPECT_EQ(group.why, std::vector<std::string>{"same_city"});
  ASSERT_EQ(group.records.size(), 1U);
  EXPECT_EQ(group.records[0].id, alpha);

  Practice itself = group.records[0];
  EXPECT_EQ(ok(find_practice_duplicates(*state_, itself)).records.size(), 0U)
      << "its own stored row is no duplicate";
  itself.city = "Harrison";
  EXPECT_EQ(ok(find_practice_duplicates(*state_, itself)).records.at(0).id, harrison);

  ok(dismiss_duplicates(*state_, "practices", {alpha, harrison}));
  EXPECT_EQ(ok(find_practice_duplicates(*state_, itself)).records.size(), 0U)
      << "the user said these two are none";

  const auto ann = ok(upsert_contact(*state_, person(alpha, "Ann", "Lee", "ann@x.test")));
  const ContactGroup contacts =
      ok(find_contact_duplicates(*state_, person(harrison, "Annie", "Lee", "ANN@X.TEST")));
  EXPECT_EQ(contacts.why, std::vector<std::string>{"same_email"});
  ASSERT_EQ(contacts.records.size(), 1U);
  EXPECT_EQ(contacts.records[0].id, ann);
  EXPECT_EQ(ok(find_contact_duplicates(*state_, person(harrison, "Ann", "Lee"))).records.size(), 0U)
      << "one name in practices that are no duplicates";
}

TEST_F(DuplicateCommands, AnImportIsToldHowManyOfItsRecordsAreLikelyStoredAlready) {
  const auto alpha = practice_in("Alpha Clinic", "Rye");
  ok(upsert_contact(*state_, person(alpha, "Ann", "Lee", "ann@x.test")));
  const auto incoming_practice = [](const std::string& name, const std::string& city,
                                    std::vector<Contact> contacts) {
    PracticeWithContacts entry{practice_named(name), std::move(contacts)};
    entry.practice.city = city;
    return entry;
  };
  const std::vector<PracticeWithContacts> incoming{
      // A copy of the stored practice: its Ann Lee is the stored one, Bo is new.
      incoming_practice("Alpha Clinic, P.C.", "Rye",
                        {person(0, "Ann", "Lee"), person(0, "Bo", "Chen", "bo@x.test")}),
      // A new practice with the stored address under another name.
      incoming_practice("Beta Care", "Rye", {person(0, "Annie", "Lee", "ANN@X.TEST")}),
      // Two copies of one new practice are duplicates of each other, not of a stored one.
      incoming_practice("Gamma Care", "Rye", {}),
      incoming_practice("Gamma Care PC", "Rye", {}),
  };
  const std::string before = testing::snapshot(side_);
  EXPECT_EQ(ok(count_import_duplicates(*state_, incoming)), (ImportDuplicates{1, 2}));
  EXPECT_EQ(testing::snapshot(side_), before) << "counting stores nothing";
}

}  // namespace
}  // namespace quorvel
