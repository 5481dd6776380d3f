#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "commands/change_log.hpp"
#include "commands/command_errors.hpp"
#include "commands/commands.hpp"
#include "commands/deleted_store.hpp"
#include "commands/merge_log.hpp"
#include "commands/record_kinds.hpp"
#include "db/change_schema.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {
namespace {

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

// What a merge of one kind moves: the rows under each record merged away that go to the
// kept one (the first kind is the one the answer counts), and how the records merged away are
// kept in the store of deleted records.
struct MergeShape {
  const char* kind;
  const char* one;  // how an error names one record
  const char* table;
  std::vector<const merge_log::ChildKind*> children;
  std::int64_t (*into_store)(SQLite::Database&, std::int64_t change, const std::string& ids);
};

// A practice's field log goes with its contacts; what cannot join the kept practice's (a
// second open next step, a second visit plan) stays with it in the store.
const MergeShape kPracticeMerge{kKindPractices,
                                "practice",
                                "practices",
                                {&merge_log::kMovedContacts, &merge_log::kMovedActivities,
                                 &merge_log::kMovedNextSteps, &merge_log::kMovedPlans},
                                store::keep_practices};
const MergeShape kContactMerge{kKindContacts,
                               "contact",
                               "contacts",
                               {&merge_log::kMovedEntries, &merge_log::kMovedActivityPlaces},
                               store::keep_contacts};

template <typename Record>
Result<ChangeDone> merge(DbState& state, const MergeShape& shape, std::int64_t keep,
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
  const std::string now = changes::utc_text(state.now());
  Result<Result<ChangeDone>> done =
      state.run<Result<ChangeDone>>([&](SQLite::Database& connection) -> Result<ChangeDone> {
        SQLite::Transaction transaction(connection);
        if (auto missing = changes::first_missing(connection, shape.table, changes::id_list(ids))) {
          return no_record(shape.one, *missing);
        }
        std::vector<Record> records;
        records.reserve(ids.size());
        for (const std::int64_t id : ids) {
          records.push_back(stored_record<Record>(connection, id));
        }
        changes::forget_expired(connection, now);
        // The records merged away are deleted into the store: the change is a deletion, which
        // the merge's log makes a merge again when it is taken back.
        const std::int64_t change = changes::begin_change(connection, now, db::kChangeDeleted);
        merge_log::keep_kept_record(connection, change, shape.table, keep);
        std::int64_t moved = 0;
        for (const std::int64_t id : merged) {
          for (const merge_log::ChildKind* child : shape.children) {
            const std::int64_t rows =
                merge_log::move_children(connection, change, *child, id, keep);
            if (child == shape.children.front()) {
              moved += rows;
            }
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
        shape.into_store(connection, change, changes::id_list(merged));
        transaction.commit();
        const auto count = static_cast<std::int64_t>(merged.size());
        if constexpr (std::is_same_v<Record, Practice>) {
          return ChangeDone{.undo = change, .practices = count, .contacts = moved};
        } else {
          return ChangeDone{.undo = change, .contacts = count};
        }
      });
  if (!done) {
    return std::move(done).error();
  }
  return *std::move(done);
}

}  // namespace

Result<ChangeDone> merge_practices(DbState& state, std::int64_t keep,
                                   const std::vector<std::int64_t>& merged,
                                   const std::vector<FieldWinner>& winners) {
  return merge<Practice>(state, kPracticeMerge, keep, merged, winners);
}

Result<ChangeDone> merge_contacts(DbState& state, std::int64_t keep,
                                  const std::vector<std::int64_t>& merged,
                                  const std::vector<FieldWinner>& winners) {
  return merge<Contact>(state, kContactMerge, keep, merged, winners);
}

}  // namespace quorvel
