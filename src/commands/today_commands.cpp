#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "commands/call_plan_query.hpp"
#include "commands/field_checks.hpp"
#include "commands/field_commands.hpp"
#include "commands/local_dates.hpp"
#include "db/row_query.hpp"
#include "records/history_entry.hpp"
#include "records/record_sql.hpp"

namespace quorvel {
namespace {

// Runs `answer(connection, day)` for the day `today` names; a text that is no date is
// refused before the database is read.
template <typename T, typename Answer>
Result<T> on_day(DbState& state, const std::string& today, Answer&& answer) {
  Result<std::chrono::sys_days> day = field_checks::date_argument("today", today);
  if (!day) {
    return std::move(day).error();
  }
  return state.run<T>([&](SQLite::Database& connection) { return answer(connection, *day); });
}

// The open next steps due on or before `today`, earliest first, and the earliest date of
// one due after it.
void add_next_steps(SQLite::Database& connection, const std::string& today, TodayList& list) {
  RowQuery steps(connection,
                 "SELECT s.id, s.practice_id, s.due, s.text FROM next_steps s JOIN practices p "
                 "ON p.id = s.practice_id WHERE s.state = 'open' ORDER BY s.due, p.name, s.id");
  while (steps.next()) {
    NextStep step{steps.integer(0), steps.integer(1), steps.text(2), steps.text(3)};
    if (step.due <= today) {
      list.next_steps.push_back(std::move(step));
    } else if (!list.next_due || step.due < *list.next_due) {
      list.next_due = step.due;
    }
  }
}

// The contacts with an address whose last e-mail was before `before`, and not put off past
// `today`, longest waiting first.
void add_follow_ups(SQLite::Database& connection, const std::string& today,
                    const std::string& before, TodayList& list) {
  static const std::string sql =
      "SELECT " + records::joined_columns<Contact>("c", "p") +
      " FROM contacts c JOIN practices p ON p.id = c.practice_id WHERE c.email != '' AND " +
      last_emailed_sql("c") +
      " < ? AND NOT EXISTS (SELECT 1 FROM follow_up_snoozes s WHERE s.contact_id = c.id AND "
      "s.snoozed_until > ?) ORDER BY " +
      last_emailed_sql("c") + ", p.name, c.last_name, c.first_name";
  RowQuery rows(connection, sql.c_str());
  rows.bind(1, before);
  rows.bind(2, today);
  while (rows.next()) {
    records::read_row(rows, list.follow_ups.emplace_back(), records::Joins::kRead);
  }
}

}  // namespace

Result<std::vector<PracticePlan>> get_call_plan(DbState& state, const std::string& today) {
  return on_day<std::vector<PracticePlan>>(
      state, today, [](SQLite::Database& connection, std::chrono::sys_days day) {
        std::vector<PracticePlan> plans;
        for (PlannedPractice& row : plans_on(connection, day)) {
          plans.push_back(std::move(row.plan));
        }
        return plans;
      });
}

Result<TodayList> get_today(DbState& state, const std::string& today,
                            const std::string& follow_up_before) {
  if (!dates::is_utc_time(follow_up_before)) {
    return Error{"follow_up_before must be a UTC time written YYYY-MM-DDTHH:MM:SSZ, not \"" +
                 follow_up_before + "\""};
  }
  return on_day<TodayList>(
      state, today, [&](SQLite::Database& connection, std::chrono::sys_days day) {
        TodayList list;
        for (PlannedPractice& row : plans_on(connection, day)) {
          if (!row.plan.due_in_days) {
            continue;
          }
          if (*row.plan.due_in_days <= 0) {
            list.visits.push_back(std::move(row.plan));
          } else if (!list.next_due || *row.plan.due < *list.next_due) {
            list.next_due = row.plan.due;
          }
        }
        // Most overdue first; practices equally due stay in name order.
        std::stable_sort(list.visits.begin(), list.visits.end(),
                         [](const PracticePlan& left, const PracticePlan& right) {
                           return *left.due_in_days < *right.due_in_days;
                         });
        add_next_steps(connection, today, list);
        add_follow_ups(connection, today, follow_up_before, list);
        return list;
      });
}

Result<Coverage> get_coverage(DbState& state, const std::string& today) {
  return on_day<Coverage>(state, today,
                          [](SQLite::Database& connection, std::chrono::sys_days day) {
                            Coverage coverage;
                            std::map<std::string, CategoryCoverage> by_category;
                            for (const PlannedPractice& row : plans_on(connection, day)) {
                              if (!row.plan.interval_weeks) {
                                continue;
                              }
                              CategoryCoverage& category = by_category[row.practice.category];
                              category.category = row.practice.category;
                              ++category.planned;
                              ++coverage.planned;
                              if (row.within) {
                                ++category.within;
                                ++coverage.within;
                              }
                            }
                            for (auto& [name, category] : by_category) {
                              coverage.categories.push_back(std::move(category));
                            }
                            return coverage;
                          });
}

}  // namespace quorvel
