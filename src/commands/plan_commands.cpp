#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>
#include <utility>

#include "commands/command_errors.hpp"
#include "commands/field_checks.hpp"
#include "commands/field_commands.hpp"
#include "db/row_query.hpp"

namespace quorvel {
namespace {

// Runs `change` (one statement binding the practice as its first parameter) on the practice's
// plan row, made first when it has none; a practice that is not there is refused.
template <typename Bind>
Result<Nothing> change_practice_plan(DbState& state, std::int64_t practice_id, const char* sql,
                                     Bind&& bind) {
  Result<Result<Nothing>> changed =
      state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
        SQLite::Transaction transaction(connection);
        SQLite::Statement made(connection,
                               "INSERT OR IGNORE INTO practice_plans (practice_id) SELECT id FROM "
                               "practices WHERE id=?");
        made.bind(1, practice_id);
        made.exec();
        SQLite::Statement change(connection, sql);
        change.bind(1, practice_id);
        bind(change);
        if (change.exec() == 0) {
          return no_record("practice", practice_id);
        }
        transaction.commit();
        return Nothing{};
      });
  if (!changed) {
    return std::move(changed).error();
  }
  return *std::move(changed);
}

}  // namespace

Result<Nothing> set_visit_interval(DbState& state, std::int64_t practice_id,
                                   std::optional<std::int64_t> weeks) {
  if (weeks) {
    if (Result<Nothing> checked = field_checks::check_weeks(*weeks); !checked) {
      return checked;
    }
  }
  return change_practice_plan(state, practice_id,
                              "UPDATE practice_plans SET interval_weeks=?2 WHERE practice_id=?1",
                              [&](SQLite::Statement& change) {
                                if (weeks) {
                                  change.bind(2, *weeks);
                                }
                              });
}

Result<Nothing> snooze_visit(DbState& state, std::int64_t practice_id, std::string until) {
  if (Result<std::chrono::sys_days> day = field_checks::date_argument("until", until); !day) {
    return std::move(day).error();
  }
  return change_practice_plan(state, practice_id,
                              "UPDATE practice_plans SET snoozed_until=?2 WHERE practice_id=?1",
                              [&](SQLite::Statement& change) { change.bindNoCopy(2, until); });
}

Result<Nothing> set_category_interval(DbState& state, std::string category, std::int64_t weeks) {
  if (Result<Nothing> checked = field_checks::check_weeks(weeks); !checked) {
    return checked;
  }
  return state.run<Nothing>([&](SQLite::Database& connection) {
    if (weeks == 0) {
      SQLite::Statement remove(connection, "DELETE FROM category_plans WHERE category=?");
      remove.bindNoCopy(1, category);
      remove.exec();
    } else {
      SQLite::Statement set(connection,
                            "INSERT INTO category_plans (category, interval_weeks) VALUES (?, ?) "
                            "ON CONFLICT (category) DO UPDATE SET interval_weeks=excluded."
                            "interval_weeks");
      set.bindNoCopy(1, category);
      set.bind(2, weeks);
      set.exec();
    }
    return Nothing{};
  });
}

Result<std::vector<CategoryInterval>> get_category_intervals(DbState& state) {
  return state.run<std::vector<CategoryInterval>>([](SQLite::Database& connection) {
    RowQuery query(connection,
                   "SELECT category, interval_weeks FROM category_plans ORDER BY category");
    std::vector<CategoryInterval> intervals;
    while (query.next()) {
      intervals.push_back({query.text(0), query.integer(1)});
    }
    return intervals;
  });
}

Result<Nothing> snooze_follow_up(DbState& state, std::int64_t contact_id, std::string until) {
  if (Result<std::chrono::sys_days> day = field_checks::date_argument("until", until); !day) {
    return std::move(day).error();
  }
  Result<Result<Nothing>> snoozed =
      state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
        SQLite::Statement snooze(connection,
                                 "INSERT INTO follow_up_snoozes (contact_id, snoozed_until) "
                                 "SELECT id, ? FROM contacts WHERE id=? ON CONFLICT (contact_id) "
                                 "DO UPDATE SET snoozed_until=excluded.snoozed_until");
        snooze.bindNoCopy(1, until);
        snooze.bind(2, contact_id);
        if (snooze.exec() == 0) {
          return no_record("contact", contact_id);
        }
        return Nothing{};
      });
  if (!snoozed) {
    return std::move(snoozed).error();
  }
  return *std::move(snoozed);
}

}  // namespace quorvel
