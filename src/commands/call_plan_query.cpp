#include "commands/call_plan_query.hpp"

#include <string>

#include "commands/local_dates.hpp"
#include "db/field_log_schema.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {
namespace {

constexpr int kDaysPerWeek = 7;

// The interval that holds for the practice and whose it is, from the practice's own setting
// (null: follow the category; 0: none) and its category's default.
void choose_interval(PracticePlan& plan, std::optional<std::int64_t> category_weeks) {
  if (plan.practice_interval_weeks) {
    if (*plan.practice_interval_weeks > 0) {
      plan.interval_weeks = plan.practice_interval_weeks;
      plan.interval_from = "practice";
    }
  } else if (category_weeks) {
    plan.interval_weeks = category_weeks;
    plan.interval_from = "category";
  }
}

// Due date and days from the last counted visit, and whether that visit is within the
// interval on the day.
bool set_due(PracticePlan& plan, std::chrono::sys_days today) {
  if (!plan.interval_weeks) {
    return false;
  }
  std::chrono::sys_days due = today;  // never visited: due now
  bool within = false;
  if (plan.last_visit) {
    if (const auto visited = dates::parse_date(plan.last_visit->substr(0, 10))) {
      due = *visited + std::chrono::days{*plan.interval_weeks * kDaysPerWeek};
      within = due >= today;
    }
  }
  if (plan.snoozed_until) {
    if (const auto until = dates::parse_date(*plan.snoozed_until); until && *until > due) {
      due = *until;
    }
  }
  plan.due = dates::date_text(due);
  plan.due_in_days = (due - today).count();
  return within;
}

std::optional<std::int64_t> optional_integer(const RowQuery& query, int column) {
  if (query.optional_text(column)) {
    return query.integer(column);
  }
  return std::nullopt;
}

}  // namespace

std::vector<PlannedPractice> plans_on(SQLite::Database& connection, std::chrono::sys_days today) {
  static const std::string sql =
      "SELECT " + records::joined_columns<Practice>("p", "") +
      ", pp.interval_weeks, cp.interval_weeks, pp.snoozed_until, "
      "(SELECT MAX(a.at) FROM activities a WHERE a.practice_id = p.id AND a." +
      db::kCountedVisitCondition +
      "), s.id, s.due, s.text FROM practices p "
      "LEFT JOIN practice_plans pp ON pp.practice_id = p.id "
      "LEFT JOIN category_plans cp ON cp.category = p.category "
      "LEFT JOIN next_steps s ON s.practice_id = p.id AND s.state = 'open' "
      "ORDER BY p.name, p.id";
  static const int first = static_cast<int>(records::kFieldCount<Practice>);
  RowQuery query(connection, sql.c_str());
  std::vector<PlannedPractice> plans;
  while (query.next()) {
    PlannedPractice& row = plans.emplace_back();
    records::read_row(query, row.practice);
    PracticePlan& plan = row.plan;
    plan.practice_id = *row.practice.id;
    plan.practice_interval_weeks = optional_integer(query, first);
    plan.snoozed_until = query.optional_text(first + 2);
    plan.last_visit = query.optional_text(first + 3);
    if (query.optional_text(first + 4)) {
      plan.next_step = NextStep{query.integer(first + 4), plan.practice_id, query.text(first + 5),
                                query.text(first + 6)};
    }
    choose_interval(plan, optional_integer(query, first + 1));
    row.within = set_due(plan, today);
  }
  return plans;
}

}  // namespace quorvel
