// The field log on a real file: activities, next steps, call plans, what is due and coverage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "tests/commands/command_fixture.hpp"
#include "tests/support/case_label.hpp"

namespace quorvel {
namespace {

Activity activity_at(std::int64_t practice_id, const std::string& kind, const std::string& outcome,
                     const std::string& at, std::vector<std::int64_t> contacts = {},
                     const std::string& note = "") {
  Activity activity;
  activity.practice_id = practice_id;
  activity.kind = kind;
  activity.outcome = outcome;
  activity.at = at;
  activity.contact_ids = std::move(contacts);
  activity.note = note;
  return activity;
}

// A follow-up cut-off before any e-mail: nobody is due for one.
constexpr const char* kLongAgo = "2000-01-01T00:00:00Z";

class FieldCommands : public CommandTest {
 protected:
  std::int64_t north_ = 0;
  std::int64_t south_ = 0;
  std::int64_t ann_ = 0;
  std::int64_t bo_ = 0;
  std::int64_t cy_ = 0;  // at South

  void SetUp() override {
    north_ = ok(upsert_practice(*state_, practice_named("North Clinic", "Pediatrician")));
    south_ = ok(upsert_practice(*state_, practice_named("South Clinic", "Family")));
    ann_ = ok(upsert_contact(*state_, person(north_, "Ann", "Lee", "ann@example.com")));
    bo_ = ok(upsert_contact(*state_, person(north_, "Bo", "Park")));
    cy_ = ok(upsert_contact(*state_, person(south_, "Cy", "Ross")));
  }

  std::int64_t visit(std::int64_t practice_id, const std::string& at,
                     const std::string& outcome = "Seen") {
    return ok(log_activity(*state_, activity_at(practice_id, "visit", outcome, at)));
  }

  PracticePlan plan_of(std::int64_t practice_id, const std::string& today) {
    for (PracticePlan& plan : ok(get_call_plan(*state_, today))) {
      if (plan.practice_id == practice_id) {
        return plan;
      }
    }
    ADD_FAILURE() << "no plan for practice " << practice_id;
    return {};
  }

  std::int64_t field_rows() {
    return count("activities") + count("activity_contacts") + count("next_steps") +
           count("practice_plans") + count("category_plans") + count("follow_up_snoozes");
  }
};

struct KindAndOutcome {
  const char* label;
  const char* kind;
  const char* outcome;
};

class EachKindAndOutcome : public FieldCommands,
                           public ::testing::WithParamInterface<KindAndOutcome> {};

TEST_P(EachKindAndOutcome, IsStoredAndReadBackInTheTimelineAndTheContactsActivities) {
  Activity logged = activity_at(north_, GetParam().kind, GetParam().outcome, "2027-01-04T09:30",
                                {bo_, ann_}, "Talked about the leaflet");
  logged.next_step = PlannedStep{"2027-01-18", "Bring the new leaflet"};
  const std::int64_t id = ok(log_activity(*state_, logged));

  const std::vector<TimelineEntry> timeline = ok(get_practice_timeline(*state_, north_));
  ASSERT_EQ(timeline.size(), 1U);
  EXPECT_EQ(timeline[0].id, id);
  EXPECT_EQ(timeline[0].kind, GetParam().kind);
  EXPECT_EQ(timeline[0].outcome, GetParam().outcome);
  EXPECT_EQ(timeline[0].at, "2027-01-04T09:30");
  EXPECT_EQ(timeline[0].contact_ids, (std::vector<std::int64_t>{ann_, bo_}));
  EXPECT_EQ(timeline[0].note, "Talked about the leaflet");
  EXPECT_EQ(timeline[0].next_step, logged.next_step);

  logged.id = id;
  logged.contact_ids = {ann_, bo_};
  for (const std::int64_t contact : {ann_, bo_}) {
    EXPECT_EQ(ok(get_contact_activities(*state_, contact)), std::vector<Activity>{logged});
  }
  EXPECT_TRUE(ok(get_contact_activities(*state_, cy_)).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, EachKindAndOutcome,
    ::testing::Values(KindAndOutcome{"VisitSeen", "visit", "Seen"},
                      KindAndOutcome{"VisitLeftMaterial", "visit", "Left material"},
                      KindAndOutcome{"VisitNotAvailable", "visit", "Not available"},
                      KindAndOutcome{"CallReached", "call", "Reached"},
                      KindAndOutcome{"CallLeftMessage", "call", "Left message"},
                      KindAndOutcome{"CallNoAnswer", "call", "No answer"},
                      KindAndOutcome{"CallWrongNumber", "call", "Wrong number"},
                      KindAndOutcome{"PracticeNote", "note", ""}),
    testing::CaseLabel{});

struct RefusedActivity {
  const char* label;
  const char* kind;
  const char* outcome;
  const char* at;
  const char* note;
  std::vector<int> contacts;  // 0: Ann, 1: Bo, 2: Cy (South), -1: none such
  std::optional<PlannedStep> next_step;
  const char* says;
};

class RefusedActivities : public FieldCommands,
                          public ::testing::WithParamInterface<RefusedActivity> {};

TEST_P(RefusedActivities, AreRefusedSayingWhyAndWriteNothing) {
  const RefusedActivity& given = GetParam();
  const std::vector<std::int64_t> ids{ann_, bo_, cy_};
  Activity activity = activity_at(north_, given.kind, given.outcome, given.at, {}, given.note);
  for (const int contact : given.contacts) {
    activity.contact_ids.push_back(contact < 0 ? 9999 : ids.at(static_cast<std::size_t>(contact)));
  }
  activity.next_step = given.next_step;
  const std::string before = testing::snapshot(side_);
  const std::string error = error_of(log_activity(*state_, activity));
  EXPECT_NE(error.find(given.says), std::string::npos) << error;
  EXPECT_EQ(testing::snapshot(side_), before);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedActivities,
    ::testing::Values(
        RefusedActivity{"UnknownKind",
                        "meeting",
                        "Seen",
                        "2027-01-04T09:30",
                        "",
                        {},
                        {},
                        "not "
                        "\"meeting\""},
        RefusedActivity{"CallOutcomeOnAVisit",
                        "visit",
                        "Reached",
                        "2027-01-04T09:30",
                        "",
                        {},
                        {},
                        "a visit's outcome"},
        RefusedActivity{"VisitOutcomeOnACall",
                        "call",
                        "Seen",
                        "2027-01-04T09:30",
                        "",
                        {},
                        {},
                        "a call's outcome"},
        RefusedActivity{"OutcomeInOtherCase",
                        "visit",
                        "seen",
                        "2027-01-04T09:30",
                        "",
                        {},
                        {},
                        "a visit's outcome"},
        RefusedActivity{"EmptyNote",
                        "note",
                        "",
                        "2027-01-04T09:30",
                        " \u200b ",
                        {},
                        {},
                        "a note needs some text"},
        RefusedActivity{"DayTheCalendarLacks",
                        "visit",
                        "Seen",
                        "2027-02-29T09:30",
                        "",
                        {},
                        {},
                        "local date and time"},
        RefusedActivity{"TimeWithAZone",
                        "visit",
                        "Seen",
                        "2027-01-04T09:30Z",
                        "",
                        {},
                        {},
                        "local date and time"},
        RefusedActivity{"TimeWithASpace",
                        "visit",
                        "Seen",
                        "2027-01-04 09:30",
                        "",
                        {},
                        {},
                        "local date and time"},
        RefusedActivity{"HourPastTheDay",
                        "visit",
                        "Seen",
                        "2027-01-04T24:00",
                        "",
                        {},
                        {},
                        "local date and time"},
        RefusedActivity{
            "ContactTwice", "visit", "Seen", "2027-01-04T09:30", "", {0, 1, 0}, {}, "twice"},
        RefusedActivity{"ContactOfAnotherPractice",
                        "visit",
                        "Seen",
                        "2027-01-04T09:30",
                        "",
                        {0, 2},
                        {},
                        "does not work at the practice"},
        RefusedActivity{"ContactNotThere",
                        "visit",
                        "Seen",
                        "2027-01-04T09:30",
                        "",
                        {0, -1},
                        {},
                        "no contact has the identifier 9999"},
        RefusedActivity{"NextStepWithoutText",
                        "visit",
                        "Seen",
                        "2027-01-04T09:30",
                        "",
                        {},
                        PlannedStep{"2027-01-18", "  "},
                        "a next step needs some text"},
        RefusedActivity{"NextStepWithoutDate",
                        "visit",
                        "Seen",
                        "2027-01-04T09:30",
                        "",
                        {},
                        PlannedStep{"18.01.2027", "Call back"},
                        "YYYY-MM-DD"}),
    testing::CaseLabel{});

TEST_F(FieldCommands, AnActivityAtAPracticeThatIsNotThereIsRefused) {
  const std::string error = error_of(
      log_activity(*state_, activity_at(north_ + 100, "call", "Reached", "2027-01-04T09:30")));
  EXPECT_EQ(error, "no practice has the identifier " + std::to_string(north_ + 100) +
                       "; it may have been deleted");
  EXPECT_EQ(field_rows(), 0);
}

TEST_F(FieldCommands, DeletingAContactTakesItOutOfItsActivitiesAndKeepsThem) {
  const std::int64_t id = ok(
      log_activity(*state_, activity_at(north_, "visit", "Seen", "2027-01-04T09:30", {ann_, bo_})));
  ok(delete_contact(*state_, ann_));
  const std::vector<TimelineEntry> timeline = ok(get_practice_timeline(*state_, north_));
  ASSERT_EQ(timeline.size(), 1U);
  EXPECT_EQ(timeline[0].id, id);
  EXPECT_EQ(timeline[0].contact_ids, std::vector<std::int64_t>{bo_});
  ok(delete_contact(*state_, bo_));
  EXPECT_EQ(count("activities"), 1);
  EXPECT_EQ(count("activity_contacts"), 0);
}

TEST_F(FieldCommands, DeletingAPracticeRemovesItsWholeFieldLogAndNoOtherPractices) {
  Activity logged = activity_at(north_, "visit", "Seen", "2027-01-04T09:30", {ann_});
  logged.next_step = PlannedStep{"2027-01-18", "Bring the leaflet"};
  ok(log_activity(*state_, logged));
  ok(set_visit_interval(*state_, north_, 4));
  ok(snooze_follow_up(*state_, ann_, "2027-02-01"));
  ok(log_activity(*state_, activity_at(south_, "call", "No answer", "2027-01-04T10:00", {cy_})));

  ok(delete_practice(*state_, north_));
  EXPECT_EQ(count("activities"), 1);
  EXPECT_EQ(count("activities WHERE practice_id=" + std::to_string(south_)), 1);
  EXPECT_EQ(count("activity_contacts"), 1);
  EXPECT_EQ(count("next_steps"), 0);
  EXPECT_EQ(count("practice_plans"), 0);
  EXPECT_EQ(count("follow_up_snoozes"), 0);
}

TEST_F(FieldCommands, ANextStepStaysOpenUntilDoneOrReplacedAndEveryOneIsKept) {
  Activity logged = activity_at(north_, "call", "Reached", "2027-01-04T09:30");
  logged.next_step = PlannedStep{"2027-01-06", "Send the price list"};
  ok(log_activity(*state_, logged));
  const std::int64_t first = side_.execAndGet("SELECT id FROM next_steps").getInt64();
  EXPECT_EQ(plan_of(north_, "2027-01-05").next_step,
            (NextStep{first, north_, "2027-01-06", "Send the price list"}));

  const std::int64_t second = ok(set_next_step(*state_, north_, "2027-01-20", "Bring samples"));
  EXPECT_EQ(plan_of(north_, "2027-01-05").next_step,
            (NextStep{second, north_, "2027-01-20", "Bring samples"}));
  EXPECT_EQ(text("SELECT state FROM next_steps WHERE id=" + std::to_string(first)), "replaced");

  ok(complete_next_step(*state_, second));
  EXPECT_EQ(plan_of(north_, "2027-01-05").next_step, std::nullopt);
  EXPECT_EQ(text("SELECT state FROM next_steps WHERE id=" + std::to_string(second)), "done");
  ok(complete_next_step(*state_, first));  // no longer open: no error, no change
  EXPECT_EQ(text("SELECT state FROM next_steps WHERE id=" + std::to_string(first)), "replaced");
  EXPECT_EQ(count("next_steps"), 2);

  EXPECT_NE(error_of(set_next_step(*state_, north_ + 100, "2027-01-20", "x")).find("no practice"),
            std::string::npos);
  EXPECT_NE(error_of(set_next_step(*state_, north_, "2027-1-20", "x")).find("YYYY-MM-DD"),
            std::string::npos);
  EXPECT_EQ(count("next_steps"), 2);
}

// Due dates on a fixed day, from the practice's interval or its category's, across month
// ends, a leap day and the changes to and from summer time (US 2027-03-14, EU 2027-03-28,
// US 2027-11-07).
struct DueCase {
  const char* label;
  std::optional<std::int64_t> practice_weeks;  // null: follows the category
  std::optional<std::int64_t> category_weeks;  // null: the category has none
  std::vector<std::string> visits;             // "at|outcome"
  const char* today;
  std::optional<std::string> due;
  std::optional<std::int64_t> due_in_days;
  const char* from;
};

class DueDates : public FieldCommands, public ::testing::WithParamInterface<DueCase> {};

TEST_P(DueDates, FollowTheIntervalThatHoldsInCalendarDays) {
  const DueCase& given = GetParam();
  if (given.category_weeks) {
    ok(set_category_interval(*state_, "Pediatrician", *given.category_weeks));
  }
  if (given.practice_weeks) {
    ok(set_visit_interval(*state_, north_, *given.practice_weeks));
  }
  for (const std::string& visit_text : given.visits) {
    const auto bar = visit_text.find('|');
    visit(north_, visit_text.substr(0, bar), visit_text.substr(bar + 1));
  }
  // Calls never count as visits.
  ok(log_activity(*state_, activity_at(north_, "call", "Reached", "2027-12-30T10:00")));
  const PracticePlan plan = plan_of(north_, given.today);
  EXPECT_EQ(plan.due, given.due);
  EXPECT_EQ(plan.due_in_days, given.due_in_days);
  EXPECT_EQ(plan.interval_from, given.from);
  EXPECT_EQ(plan.practice_interval_weeks, given.practice_weeks);
  // South has no interval of its own and its category none.
  EXPECT_EQ(plan_of(south_, given.today).due, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DueDates,
    ::testing::Values(
        DueCase{"NoIntervalNoDue", {}, {}, {"2027-01-04T09:00|Seen"}, "2027-01-10", {}, {}, ""},
        DueCase{"PracticeIntervalDueInSixDays",
                2,
                {},
                {"2027-01-02T16:00|Seen"},
                "2027-01-10",
                "2027-01-16",
                6,
                "practice"},
        DueCase{"CategoryIntervalDueToday",
                {},
                1,
                {"2027-01-03T08:00|Left material"},
                "2027-01-10",
                "2027-01-10",
                0,
                "category"},
        DueCase{"PracticeIntervalOverCategory",
                4,
                1,
                {"2027-01-03T08:00|Seen"},
                "2027-01-10",
                "2027-01-31",
                21,
                "practice"},
        DueCase{
            "PracticeNoneOverCategory", 0, 1, {"2027-01-03T08:00|Seen"}, "2027-01-10", {}, {}, ""},
        DueCase{"NeverVisitedIsDueToday", 3, {}, {}, "2027-01-10", "2027-01-10", 0, "practice"},
        DueCase{"NotAvailableDoesNotCount",
                1,
                {},
                {"2027-01-03T08:00|Seen", "2027-01-08T08:00|Not available"},
                "2027-01-20",
                "2027-01-10",
                -10,
                "practice"},
        DueCase{"LatestVisitCounts",
                1,
                {},
                {"2027-01-08T08:00|Seen", "2027-01-03T08:00|Seen"},
                "2027-01-10",
                "2027-01-15",
                5,
                "practice"},
        DueCase{"OverdueAcrossAMonthEnd",
                1,
                {},
                {"2027-01-27T23:59|Seen"},
                "2027-02-05",
                "2027-02-03",
                -2,
                "practice"},
        DueCase{"FourWeeksFromTheLastOfJanuary",
                4,
                {},
                {"2027-01-31T12:00|Seen"},
                "2027-02-27",
                "2027-02-28",
                1,
                "practice"},
        DueCase{"OverALeapDay",
                1,
                {},
                {"2028-02-25T12:00|Seen"},
                "2028-02-29",
                "2028-03-03",
                3,
                "practice"},
        DueCase{"OverTheYearEnd",
                2,
                {},
                {"2027-12-24T12:00|Seen"},
                "2028-01-07",
                "2028-01-07",
                0,
                "practice"},
        DueCase{"OverTheUsSpringChange",
                1,
                {},
                {"2027-03-13T23:30|Seen"},
                "2027-03-15",
                "2027-03-20",
                5,
                "practice"},
        DueCase{"OverTheEuSpringChange",
                1,
                {},
                {"2027-03-27T00:15|Seen"},
                "2027-04-03",
                "2027-04-03",
                0,
                "practice"},
        DueCase{"OverTheUsAutumnChange",
                1,
                {},
                {"2027-11-06T23:45|Seen"},
                "2027-11-14",
                "2027-11-13",
                -1,
                "practice"}),
    testing::CaseLabel{});

TEST_F(FieldCommands, ASnoozedVisitIsDueOnItsDayAndAVisitMadeEndsTheSnooze) {
  ok(set_visit_interval(*state_, north_, 1));
  visit(north_, "2027-01-01T10:00");
  EXPECT_EQ(plan_of(north_, "2027-01-10").due_in_days, -2);
  ok(snooze_visit(*state_, north_, "2027-01-11"));
  EXPECT_EQ(plan_of(north_, "2027-01-10").due, "2027-01-11");
  EXPECT_EQ(plan_of(north_, "2027-01-10").due_in_days, 1);
  EXPECT_TRUE(ok(get_today(*state_, "2027-01-10", kLongAgo)).visits.empty());
  EXPECT_EQ(ok(get_today(*state_, "2027-01-11", kLongAgo)).visits.size(), 1U);

  visit(north_, "2027-01-10T15:00");
  EXPECT_EQ(plan_of(north_, "2027-01-10").snoozed_until, std::nullopt);
  EXPECT_EQ(plan_of(north_, "2027-01-10").due, "2027-01-17");
}

TEST_F(FieldCommands, SettingAPlanRefusesBadValuesAndPracticesThatAreNotThere) {
  EXPECT_NE(error_of(set_visit_interval(*state_, north_, 105)).find("1 to 104"), std::string::npos);
  EXPECT_NE(error_of(set_visit_interval(*state_, north_, -1)).find("1 to 104"), std::string::npos);
  EXPECT_NE(error_of(set_category_interval(*state_, "Family", 200)).find("1 to 104"),
            std::string::npos);
  EXPECT_NE(error_of(set_visit_interval(*state_, north_ + 100, 2)).find("no practice"),
            std::string::npos);
  EXPECT_NE(error_of(snooze_visit(*state_, north_, "tomorrow")).find("YYYY-MM-DD"),
            std::string::npos);
  EXPECT_NE(error_of(snooze_follow_up(*state_, ann_ + 100, "2027-01-02")).find("no contact"),
            std::string::npos);
  EXPECT_NE(error_of(get_call_plan(*state_, "2027-13-01")).find("today must be a date"),
            std::string::npos);
  EXPECT_EQ(field_rows(), 0);

  // Taking a category's default back, and a practice back to following it.
  ok(set_category_interval(*state_, "Family", 2));
  EXPECT_EQ(ok(get_category_intervals(*state_)), (std::vector<CategoryInterval>{{"Family", 2}}));
  ok(set_category_interval(*state_, "Family", 3));
  EXPECT_EQ(ok(get_category_intervals(*state_)), (std::vector<CategoryInterval>{{"Family", 3}}));
  ok(set_category_interval(*state_, "Family", 0));
  EXPECT_TRUE(ok(get_category_intervals(*state_)).empty());
  ok(set_visit_interval(*state_, north_, 2));
  ok(set_visit_interval(*state_, north_, std::nullopt));
  EXPECT_EQ(plan_of(north_, "2027-01-10").interval_weeks, std::nullopt);
}

TEST_F(FieldCommands, TodayListsWhatIsDueMostOverdueFirstAndTheNextDueDateOtherwise) {
  const std::int64_t west = ok(upsert_practice(*state_, practice_named("West Clinic", "Family")));
  ok(set_category_interval(*state_, "Family", 1));
  visit(south_, "2027-01-01T10:00");           // due 01-08: 2 days overdue on 01-10
  visit(west, "2027-01-05T10:00");             // due 01-12
  ok(set_visit_interval(*state_, north_, 2));  // never visited: due today
  ok(set_next_step(*state_, west, "2027-01-09", "Call back about samples"));
  const std::int64_t later = ok(set_next_step(*state_, south_, "2027-01-11", "Send the leaflet"));

  const TodayList today = ok(get_today(*state_, "2027-01-10", kLongAgo));
  ASSERT_EQ(today.visits.size(), 2U);
  EXPECT_EQ(today.visits[0].practice_id, south_);
  EXPECT_EQ(today.visits[0].due_in_days, -2);
  EXPECT_EQ(today.visits[1].practice_id, north_);
  ASSERT_EQ(today.next_steps.size(), 1U);
  EXPECT_EQ(today.next_steps[0].practice_id, west);
  EXPECT_TRUE(today.follow_ups.empty());
  EXPECT_EQ(today.next_due, "2027-01-11");

  const TodayList earlier = ok(get_today(*state_, "2026-12-01", kLongAgo));
  EXPECT_EQ(earlier.visits.size(), 1U);  // North, never visited, is due on any day
  ok(complete_next_step(*state_, later));
  EXPECT_EQ(ok(get_today(*state_, "2026-12-01", kLongAgo)).next_due, "2027-01-08");
}

TEST_F(FieldCommands, FollowUpsAreContactsWithAnAddressLastEmailedBeforeTheCutOffLessThosePutOff) {
  const std::int64_t dee = ok(upsert_contact(*state_, person(north_, "Dee", "Fox", "d@x.test")));
  const std::int64_t eve = ok(upsert_contact(*state_, person(south_, "Eve", "Gray", "e@x.test")));
  const std::int64_t fay = ok(upsert_contact(*state_, person(south_, "Fay", "Hill", "f@x.test")));
  const auto entry = [&](std::int64_t contact, const char* kind, const char* at) {
    side_.exec("INSERT INTO contact_history (contact_id, kind, at) VALUES (" +
               std::to_string(contact) + ", '" + kind + "', '" + at + "')");
  };
  entry(ann_, "emailed", "2026-11-01T09:00:00Z");
  entry(ann_, "marked_unsent", "2026-12-30T09:00:00Z");  // no e-mail: Ann still waits
  entry(bo_, "marked_sent", "2026-10-01T09:00:00Z");     // no address: never due
  entry(dee, "emailed", "2026-12-20T09:00:00Z");         // after the cut-off
  entry(fay, "marked_sent", "2026-10-15T09:00:00Z");     // waiting longest
  (void)eve;                                             // never e-mailed: "Unsent", not due
  const auto due = [&](const char* today) {
    std::vector<std::int64_t> ids;
    for (const Contact& contact :
         ok(get_today(*state_, today, "2026-12-10T00:00:00Z")).follow_ups) {
      ids.push_back(*contact.id);
    }
    return ids;
  };
  EXPECT_EQ(due("2027-01-10"), (std::vector<std::int64_t>{fay, ann_}));
  const Contact listed = ok(get_today(*state_, "2027-01-10", "2026-12-10T00:00:00Z")).follow_ups[1];
  EXPECT_EQ(listed.practice_name, "North Clinic");
  EXPECT_EQ(listed.last_emailed_at, "2026-11-01T09:00:00Z");

  ok(snooze_follow_up(*state_, ann_, "2027-01-12"));
  EXPECT_EQ(due("2027-01-10"), std::vector<std::int64_t>{fay});
  EXPECT_EQ(due("2027-01-12"), (std::vector<std::int64_t>{fay, ann_}));  // the snooze's day
  EXPECT_NE(error_of(get_today(*state_, "2027-01-10", "2026-12-10")).find("UTC time"),
            std::string::npos);
}

TEST_F(FieldCommands, CoverageCountsThePlannedPracticesVisitedWithinTheirInterval) {
  const std::int64_t west = ok(upsert_practice(*state_, practice_named("West Clinic", "Family")));
  const std::int64_t east = ok(upsert_practice(*state_, practice_named("East Clinic", "Family")));
  ok(upsert_practice(*state_, practice_named("Unplanned", "Derm")));
  ok(set_category_interval(*state_, "Family", 2));
  ok(set_visit_interval(*state_, north_, 1));
  visit(north_, "2027-01-03T09:00");              // due 01-10: within on 01-10
  visit(south_, "2027-01-01T09:00");              // due 01-15: within
  visit(west, "2026-12-01T09:00");                // overdue
  ok(snooze_visit(*state_, west, "2027-01-20"));  // put off, still not covered
  ok(set_visit_interval(*state_, east, 0));       // no interval: not counted

  const Coverage coverage = ok(get_coverage(*state_, "2027-01-10"));
  EXPECT_EQ(coverage.planned, 3);
  EXPECT_EQ(coverage.within, 2);
  EXPECT_EQ(coverage.categories,
            (std::vector<CategoryCoverage>{{"Family", 2, 1}, {"Pediatrician", 1, 1}}));
  const Coverage later = ok(get_coverage(*state_, "2027-01-11"));
  EXPECT_EQ(later.within, 1);
  EXPECT_EQ(ok(get_coverage(*state_, "2027-01-11")).categories[1],
            (CategoryCoverage{"Pediatrician", 1, 0}));
}

// The timeline orders local activity times and UTC history times on the local clock, also on
// the night the clock jumps forward.
TEST_F(FieldCommands, TheTimelineMergesHistoryAndActivitiesNewestFirstOnTheLocalClock) {
  const char* zone = std::getenv("TZ");
  const std::optional<std::string> saved = zone ? std::optional<std::string>(zone) : std::nullopt;
  setenv("TZ", "America/New_York", 1);
  tzset();
  // 06:30Z is 01:30 EST; 07:30Z is 03:30 EDT (02:00 to 03:00 does not exist that night).
  side_.exec("INSERT INTO contact_history (contact_id, kind, at, note) VALUES (" +
             std::to_string(ann_) + ", 'note', '2027-03-14T06:30:00Z', 'before')");
  side_.exec("INSERT INTO contact_history (contact_id, kind, at, note) VALUES (" +
             std::to_string(bo_) + ", 'note', '2027-03-14T07:30:00Z', 'after')");
  side_.exec("INSERT INTO contact_history (contact_id, kind, at, note) VALUES (" +
             std::to_string(cy_) + ", 'note', '2027-03-14T07:00:00Z', 'elsewhere')");
  ok(log_activity(*state_,
                  activity_at(north_, "call", "Reached", "2027-03-14T01:45", {ann_}, "between")));
  ok(log_activity(*state_, activity_at(north_, "visit", "Seen", "2027-03-14T03:45", {}, "last")));
  std::vector<std::string> notes;
  for (const TimelineEntry& entry : ok(get_practice_timeline(*state_, north_))) {
    notes.push_back(entry.note);
  }
  if (saved) {
    setenv("TZ", saved->c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  EXPECT_EQ(notes, (std::vector<std::string>{"last", "after", "between", "before"}));
}

}  // namespace
}  // namespace quorvel
