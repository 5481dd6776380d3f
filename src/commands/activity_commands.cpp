#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>
#include <utility>

#include "commands/command_errors.hpp"
#include "commands/field_checks.hpp"
#include "commands/field_commands.hpp"
#include "commands/next_step_store.hpp"
#include "commands/timeline_query.hpp"
#include "db/field_log_schema.hpp"

namespace quorvel {
namespace {

bool practice_exists(SQLite::Database& connection, std::int64_t id) {
  SQLite::Statement query(connection, "SELECT 1 FROM practices WHERE id=?");
  query.bind(1, id);
  return query.executeStep();
}

// Why a contact cannot be in an activity at the practice, or nothing when it can.
std::optional<Error> not_at_practice(SQLite::Database& connection, std::int64_t contact_id,
                                     std::int64_t practice_id) {
  SQLite::Statement query(connection, "SELECT practice_id FROM contacts WHERE id=?");
  query.bind(1, contact_id);
  if (!query.executeStep()) {
    return no_record("contact", contact_id);
  }
  if (query.getColumn(0).getInt64() != practice_id) {
    return Error{"the contact " + std::to_string(contact_id) + " does not work at the practice " +
                 std::to_string(practice_id)};
  }
  return std::nullopt;
}

}  // namespace

Result<std::int64_t> log_activity(DbState& state, Activity activity) {
  if (Result<Nothing> checked = field_checks::check_activity(activity); !checked) {
    return std::move(checked).error();
  }
  Result<Result<std::int64_t>> logged =
      state.run<Result<std::int64_t>>([&](SQLite::Database& connection) -> Result<std::int64_t> {
        SQLite::Transaction transaction(connection);
        if (!practice_exists(connection, activity.practice_id)) {
          return no_record("practice", activity.practice_id);
        }
        for (const std::int64_t contact : activity.contact_ids) {
          if (std::optional<Error> refused =
                  not_at_practice(connection, contact, activity.practice_id)) {
            return std::move(*refused);
          }
        }
        SQLite::Statement insert(connection,
                                 "INSERT INTO activities (practice_id, kind, at, outcome, note) "
                                 "VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, activity.practice_id);
        insert.bindNoCopy(2, activity.kind);
        insert.bindNoCopy(3, activity.at);
        insert.bindNoCopy(4, activity.outcome);
        insert.bindNoCopy(5, activity.note);
        insert.exec();
        const std::int64_t id = connection.getLastInsertRowid();
        SQLite::Statement seen(connection,
                               "INSERT INTO activity_contacts (activity_id, contact_id) VALUES "
                               "(?, ?)");
        for (const std::int64_t contact : activity.contact_ids) {
          seen.bind(1, id);
          seen.bind(2, contact);
          seen.exec();
          seen.reset();
        }
        if (activity.next_step) {
          replace_open_step(connection, activity.practice_id, *activity.next_step, id);
        }
        // A visit made ends the wait the rep put it off by.
        if (activity.kind == db::kActivityVisit) {
          SQLite::Statement unsnooze(
              connection, "UPDATE practice_plans SET snoozed_until=NULL WHERE practice_id=?");
          unsnooze.bind(1, activity.practice_id);
          unsnooze.exec();
        }
        transaction.commit();
        return id;
      });
  if (!logged) {
    return std::move(logged).error();
  }
  return *std::move(logged);
}

Result<std::vector<TimelineEntry>> get_practice_timeline(DbState& state, std::int64_t id) {
  return state.run<std::vector<TimelineEntry>>([id](SQLite::Database& connection) {
    std::vector<TimelineEntry> entries;
    for (LocalTimelineEntry& row : practice_timeline(connection, id)) {
      entries.push_back(std::move(row.entry));
    }
    return entries;
  });
}

Result<std::vector<Activity>> get_contact_activities(DbState& state, std::int64_t id) {
  return state.run<std::vector<Activity>>([id](SQLite::Database& connection) {
    return activities_where(
        connection, "a.id IN (SELECT activity_id FROM activity_contacts WHERE contact_id = ?)", id);
  });
}

Result<std::int64_t> set_next_step(DbState& state, std::int64_t practice_id, std::string due,
                                   std::string text) {
  PlannedStep step{std::move(due), std::move(text)};
  if (Result<Nothing> checked = field_checks::check_step(step); !checked) {
    return std::move(checked).error();
  }
  Result<Result<std::int64_t>> set =
      state.run<Result<std::int64_t>>([&](SQLite::Database& connection) -> Result<std::int64_t> {
        SQLite::Transaction transaction(connection);
        if (!practice_exists(connection, practice_id)) {
          return no_record("practice", practice_id);
        }
        const std::int64_t id = replace_open_step(connection, practice_id, step, std::nullopt);
        transaction.commit();
        return id;
      });
  if (!set) {
    return std::move(set).error();
  }
  return *std::move(set);
}

Result<Nothing> complete_next_step(DbState& state, std::int64_t id) {
  return state.run<Nothing>([id](SQLite::Database& connection) {
    SQLite::Statement done(connection,
                           "UPDATE next_steps SET state='done', "
                           "closed_at=strftime('%Y-%m-%dT%H:%M:%SZ','now') WHERE id=? AND "
                           "state='open'");
    done.bind(1, id);
    done.exec();
    return Nothing{};
  });
}

}  // namespace quorvel
