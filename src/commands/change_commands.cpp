#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>
#include <utility>

#include "commands/change_log.hpp"
#include "commands/commands.hpp"
#include "commands/deleted_store.hpp"
#include "commands/merge_log.hpp"
#include "db/change_schema.hpp"

namespace quorvel {
namespace {

// The contact's name as the page writes it: the parts it has, joined by single spaces.
std::string full_name(const SQLite::Statement& row, int first_part) {
  std::string name;
  for (int part = first_part; part < first_part + 3; ++part) {
    const std::string text = row.getColumn(part).getString();
    if (!text.empty()) {
      name += name.empty() ? text : " " + text;
    }
  }
  return name;
}

// Gives each row named in the change's `before` its `column` and `updated_at` back.
void put_before_back(SQLite::Database& connection, std::int64_t change, const std::string& table,
                     const std::string& column) {
  SQLite::Statement back(connection,
                         "UPDATE " + table + " SET " + column +
                             " = json_extract(b.value, '$[1]'), updated_at = "
                             "json_extract(b.value, '$[2]') FROM json_each((SELECT before FROM "
                             "changes WHERE id = ?)) b WHERE " +
                             table + ".id = json_extract(b.value, '$[0]')");
  back.bind(1, change);
  back.exec();
}

void put_marks_back(SQLite::Database& connection, std::int64_t change,
                    const SQLite::Column& first_entry, const SQLite::Column& last_entry) {
  if (!first_entry.isNull()) {
    SQLite::Statement entries(connection, "DELETE FROM contact_history WHERE id BETWEEN ? AND ?");
    entries.bind(1, first_entry.getInt64());
    entries.bind(2, last_entry.getInt64());
    entries.exec();
  }
  put_before_back(connection, change, "contacts", "emailed");
}

// Unwraps the answer of a command whose work may refuse.
template <typename T>
Result<T> flattened(Result<Result<T>> outcome) {
  if (!outcome) {
    return std::move(outcome).error();
  }
  return *std::move(outcome);
}

}  // namespace

Result<Nothing> undo_change(DbState& state, std::int64_t change) {
  const std::string now = changes::utc_text(state.now());
  return flattened(state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
    // Forgotten on its own: an undo refused because its change expired still forgets it.
    changes::forget_expired(connection, now);
    SQLite::Transaction transaction(connection);
    SQLite::Statement found(connection,
                            "SELECT kind, first_entry, last_entry FROM changes WHERE id = ?");
    found.bind(1, change);
    if (!found.executeStep()) {
      return Error{"the change " + std::to_string(change) +
                   " can no longer be taken back: it was taken back already or is older than " +
                   std::to_string(changes::kKeptDays) + " days"};
    }
    const std::string kind = found.getColumn(0).getString();
    if (kind == db::kChangeDeleted) {
      if (Result<Nothing> back = store::put_back_change(connection, change); !back) {
        return back;
      }
      merge_log::put_kept_record_back(connection, change);
    } else if (kind == db::kChangeMarked) {
      put_marks_back(connection, change, found.getColumn(1), found.getColumn(2));
    } else {
      put_before_back(connection, change, "practices", "category");
    }
    found.reset();
    SQLite::Statement forget(connection, "DELETE FROM changes WHERE id = ?");
    forget.bind(1, change);
    forget.exec();
    transaction.commit();
    return Nothing{};
  }));
}

Result<std::vector<DeletedRecord>> get_deleted(DbState& state) {
  const std::string now = changes::utc_text(state.now());
  return state.run<std::vector<DeletedRecord>>([&](SQLite::Database& connection) {
    changes::forget_expired(connection, now);
    // Newest first; a contact names its practice, live or stored.
    SQLite::Statement rows(
        connection,
        "SELECT ?, p.id, ch.at, p.name, '', '', p.name, (SELECT COUNT(*) FROM "
        "deleted_contacts c WHERE c.practice_id = p.id AND c.with_practice = 1), ch.id FROM "
        "deleted_practices p JOIN changes ch ON ch.id = p.change_id "
        "UNION ALL "
        "SELECT ?, c.id, ch.at, c.salutation, c.first_name, c.last_name, "
        "COALESCE((SELECT name FROM practices WHERE id = c.practice_id), (SELECT name FROM "
        "deleted_practices WHERE id = c.practice_id), ''), 0, ch.id FROM deleted_contacts c "
        "JOIN changes ch ON ch.id = c.change_id WHERE c.with_practice = 0 "
        "ORDER BY 3 DESC, 9 DESC, 1 DESC, 2 DESC");
    rows.bind(1, kDeletedPractice);
    rows.bind(2, kDeletedContact);
    std::vector<DeletedRecord> records;
    while (rows.executeStep()) {
      records.push_back(DeletedRecord{.kind = rows.getColumn(0).getString(),
                                      .id = rows.getColumn(1).getInt64(),
                                      .deleted_at = rows.getColumn(2).getString(),
                                      .name = full_name(rows, 3),
                                      .practice_name = rows.getColumn(6).getString(),
                                      .contacts = rows.getColumn(7).getInt64()});
    }
    return records;
  });
}

Result<Nothing> restore_deleted(DbState& state, std::vector<std::int64_t> practices,
                                const std::vector<std::int64_t>& contacts) {
  if (practices.empty() && contacts.empty()) {
    return Error{"the lists name no deleted practice or contact"};
  }
  return flattened(state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
    SQLite::Transaction transaction(connection);
    if (Result<Nothing> back = store::put_back(connection, std::move(practices), contacts); !back) {
      return back;
    }
    transaction.commit();
    return Nothing{};
  }));
}

Result<std::int64_t> empty_deleted(DbState& state) {
  return state.run<std::int64_t>([](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection);
    const std::int64_t entries =
        connection
            .execAndGet(
                "SELECT (SELECT COUNT(*) FROM deleted_practices) + (SELECT COUNT(*) "
                "FROM deleted_contacts WHERE with_practice = 0)")
            .getInt64();
    // The store's rows go with the changes that made them.
    SQLite::Statement forget(connection, "DELETE FROM changes WHERE kind = ?");
    forget.bind(1, db::kChangeDeleted);
    forget.exec();
    transaction.commit();
    return entries;
  });
}

}  // namespace quorvel
