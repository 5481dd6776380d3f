#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "commands/commands.hpp"
#include "commands/record_kinds.hpp"
#include "commands/row_snapshot.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {
namespace {

// How long a merge can be undone.
constexpr const char* kMergesKept = "-30 days";

// The fields a caller picks a winner for: every stored field but the identifier, the notes
// (always joined) and the sent mark (kept when any record had it).
template <typename F>
constexpr bool chosen_by_caller(const F& field) {
  if constexpr (records::kIsJoined<F> || records::kIsDerived<F>) {
    return false;
  } else {
    const std::string_view key = field.key;
    return field.column != records::Column::kKey && key != "notes" && key != "emailed";
  }
}

template <typename Value>
bool is_empty(const Value& value) {
  if constexpr (std::is_same_v<Value, std::string>) {
    return value.find_first_not_of(" \t\r\n") == std::string::npos;
  } else {
    return false;
  }
}

// The notes of every record, the kept one's first, each once; none is dropped.
template <typename Record>
std::string joined_notes(const std::vector<Record>& records) {
  std::string notes;
  std::unordered_set<std::string> seen;
  for (const Record& record : records) {
    if (is_empty(record.notes) || !seen.insert(record.notes).second) {
      continue;
    }
    if (!notes.empty()) {
      notes += "\n\n";
    }
    notes += record.notes;
  }
  return notes;
}

// Why `winners` cannot be applied to `records`: a field no caller picks, one picked twice,
// or a winner that is not one of the records merged.
template <typename Record>
std::optional<Error> refused_winners(const std::vector<FieldWinner>& winners,
                                     const std::vector<std::int64_t>& ids) {
  std::unordered_set<std::string> picked;
  for (const FieldWinner& winner : winners) {
    bool known = false;
    records::for_each_field<Record>([&](const auto& field) {
      if (chosen_by_caller(field) && winner.field == field.key) {
        known = true;
      }
    });
    if (!known) {
      return Error{"`" + winner.field + "` is no field whose value a merge picks"};
    }
    if (!picked.insert(winner.field).second) {
      return Error{"the field `" + winner.field + "` is picked twice"};
    }
    if (std::find(ids.begin(), ids.end(), winner.from) == ids.end()) {
      return Error{"the winner of `" + winner.field + "`, " + std::to_string(winner.from) +
                   ", is not one of the records merged"};
    }
  }
  return std::nullopt;
}

// The record kept: each field from its winner, else the kept record's value, else the first
// record's that has one; the notes of all joined; sent when any was.
template <typename Record>
Record merged_record(const std::vector<Record>& records, const std::vector<FieldWinner>& winners) {
  Record merged = records.front();
  records::for_each_field<Record>([&](const auto& field) {
    if (!chosen_by_caller(field)) {
      return;
    }
    auto& value = merged.*field.member;
    const auto winner = std::find_if(winners.begin(), winners.end(),
                                     [&](const FieldWinner& w) { return w.field == field.key; });
    for (const Record& record : records) {
      const bool takes = winner != winners.end()
                             ? record.id == winner->from
                             : is_empty(value) && !is_empty(record.*field.member);
      if (takes) {
        value = record.*field.member;
        break;
      }
    }
  });
  merged.notes = joined_notes(records);
  if constexpr (std::is_same_v<Record, Contact>) {
    merged.emailed = std::any_of(records.begin(), records.end(),
                                 [](const Contact& contact) { return contact.emailed; });
  }
  return merged;
}

template <typename Record>
Record stored_record(SQLite::Database& connection, std::int64_t id) {
  static const std::string sql = records::select_sql<Record>() + " WHERE id=?";
  RowQuery query(connection, sql.c_str());
  query.bind(1, id);
  Record record;
  query.next();
  records::read_row(query, record);
  return record;
}

std::vector<std::int64_t> children_of(SQLite::Database& connection, const char* table,
                                      const char* parent_column, std::int64_t parent) {
  SQLite::Statement query(connection, std::string("SELECT id FROM ") + table + " WHERE " +
                                          parent_column + "=? ORDER BY id");
  query.bind(1, parent);
  std::vector<std::int64_t> ids;
  while (query.executeStep()) {
    ids.push_back(query.getColumn(0).getInt64());
  }
  return ids;
}

// The merge's log: its entry, and each row it changes, as it was, before the change.
class MergeLog {
 public:
  MergeLog(SQLite::Database& connection, const char* kind, std::int64_t kept)
      : connection_(connection) {
    SQLite::Statement forget(connection,
                             "DELETE FROM merges WHERE merged_at < "
                             "strftime('%Y-%m-%dT%H:%M:%SZ','now',?)");
    forget.bind(1, kMergesKept);
    forget.exec();
    SQLite::Statement entry(connection, "INSERT INTO merges (kind, kept_id) VALUES (?, ?)");
    entry.bind(1, kind);
    entry.bind(2, kept);
    entry.exec();
    id_ = connection.getLastInsertRowid();
  }

  void keep(const char* table, std::int64_t row) {
    SQLite::Statement insert(connection_,
                             "INSERT INTO merge_rows (merge_id, table_name, row_id, row) VALUES "
                             "(?, ?, ?, ?)");
    insert.bind(1, id_);
    insert.bind(2, table);
    insert.bind(3, row);
    insert.bind(4, snapshot::row_as_json(connection_, table, row));
    insert.exec();
  }

  [[nodiscard]] std::int64_t id() const { return id_; }

 private:
  SQLite::Database& connection_;
  std::int64_t id_ = 0;
};

// What a merge of one kind moves: the child rows of each merged record that go to the kept
// one, and the rows below those that stay with them.
struct MergeShape {
  const char* kind;
  const char* table;
  const char* child_table;
  const char* child_parent;
};

constexpr MergeShape kPracticeMerge{kKindPractices, "practices", "contacts", "practice_id"};
constexpr MergeShape kContactMerge{kKindContacts, "contacts", "contact_history", "contact_id"};

template <typename Record>
Result<std::int64_t> merge(DbState& state, const MergeShape& shape, std::int64_t keep,
                           const std::vector<std::int64_t>& merged,
                           const std::vector<FieldWinner>& winners) {
  std::vector<std::int64_t> ids{keep};
  ids.insert(ids.end(), merged.begin(), merged.end());
  if (auto refused = refused_group(ids)) {
    return std::move(*refused);
  }
  if (auto refused = refused_winners<Record>(winners, ids)) {
    return std::move(*refused);
  }
  Result<Result<std::int64_t>> done =
      state.run<Result<std::int64_t>>([&](SQLite::Database& connection) -> Result<std::int64_t> {
        SQLite::Transaction transaction(connection);
        if (auto missing = first_missing(connection, shape.table, ids)) {
          return no_record(shape.kind, *missing);
        }
        std::vector<Record> records;
        records.reserve(ids.size());
        for (const std::int64_t id : ids) {
          records.push_back(stored_record<Record>(connection, id));
        }
        MergeLog log(connection, shape.kind, keep);
        for (const std::int64_t id : ids) {
          log.keep(shape.table, id);
        }
        SQLite::Statement move(connection, std::string("UPDATE ") + shape.child_table + " SET " +
                                               shape.child_parent + "=? WHERE id=?");
        for (const std::int64_t id : merged) {
          for (const std::int64_t child :
               children_of(connection, shape.child_table, shape.child_parent, id)) {
            log.keep(shape.child_table, child);
            move.bind(1, keep);
            move.bind(2, child);
            move.exec();
            move.reset();
          }
        }
        const Record kept = merged_record(records, winners);
        records::save(connection, kept);
        if constexpr (std::is_same_v<Record, Contact>) {
          SQLite::Statement mark(connection, "UPDATE contacts SET emailed=? WHERE id=?");
          mark.bind(1, kept.emailed ? 1 : 0);
          mark.bind(2, keep);
          mark.exec();
        }
        SQLite::Statement remove(connection,
                                 std::string("DELETE FROM ") + shape.table + " WHERE id=?");
        for (const std::int64_t id : merged) {
          remove.bind(1, id);
          remove.exec();
          remove.reset();
        }
        transaction.commit();
        return log.id();
      });
  if (!done) {
    return std::move(done).error();
  }
  return *std::move(done);
}

}  // namespace

Result<std::int64_t> merge_practices(DbState& state, std::int64_t keep,
                                     const std::vector<std::int64_t>& merged,
                                     const std::vector<FieldWinner>& winners) {
  return merge<Practice>(state, kPracticeMerge, keep, merged, winners);
}

Result<std::int64_t> merge_contacts(DbState& state, std::int64_t keep,
                                    const std::vector<std::int64_t>& merged,
                                    const std::vector<FieldWinner>& winners) {
  return merge<Contact>(state, kContactMerge, keep, merged, winners);
}

Result<Nothing> undo_merge(DbState& state, std::int64_t merge_id) {
  Result<Result<Nothing>> undone =
      state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
        SQLite::Transaction transaction(connection);
        SQLite::Statement entry(connection, "SELECT 1 FROM merges WHERE id=?");
        entry.bind(1, merge_id);
        if (!entry.executeStep()) {
          return Error{"no merge has the number " + std::to_string(merge_id) +
                       "; it may have been undone already"};
        }
        // Parents before their children, so every reference finds its row.
        SQLite::Statement rows(connection,
                               "SELECT table_name, row FROM merge_rows WHERE merge_id=? ORDER BY "
                               "CASE table_name WHEN 'practices' THEN 0 WHEN 'contacts' THEN 1 "
                               "ELSE 2 END, row_id");
        rows.bind(1, merge_id);
        while (rows.executeStep()) {
          snapshot::put_row_back(connection, rows.getColumn(0).getString(),
                                 rows.getColumn(1).getString());
        }
        SQLite::Statement forget(connection, "DELETE FROM merges WHERE id=?");
        forget.bind(1, merge_id);
        forget.exec();
        transaction.commit();
        return Nothing{};
      });
  if (!undone) {
    return std::move(undone).error();
  }
  return *std::move(undone);
}

}  // namespace quorvel
