#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "commands/change_log.hpp"
#include "commands/command_errors.hpp"
#include "commands/db_state.hpp"
#include "records/change_done.hpp"
#include "result/result.hpp"

namespace quorvel {

// What a change does with an identifier that names no record: the bulk commands refuse the
// whole list; the single deletes, whose missing record is no error, do nothing.
enum class Missing : std::uint8_t { kRefused, kNothingToDo };

// Runs `work(connection, change, ids)` (ids as a JSON array) as one change of `kind` on the
// records `ids` of `table` (each a `what`), all in one transaction: an empty list, or one
// naming a record that is not there, changes nothing. Changes older than the store keeps
// are forgotten first.
template <typename Work>
Result<ChangeDone> bulk_change(DbState& state, const std::vector<std::int64_t>& ids,
                               const char* table, const char* what, const char* kind,
                               Missing missing, Work&& work) {
  if (ids.empty()) {
    return Error{std::string("the list names no ") + what};
  }
  const std::string now = changes::utc_text(state.now());
  Result<Result<ChangeDone>> done =
      state.run<Result<ChangeDone>>([&](SQLite::Database& connection) -> Result<ChangeDone> {
        SQLite::Transaction transaction(connection);
        const std::string list = changes::id_list(ids);
        if (auto absent = changes::first_missing(connection, table, list)) {
          if (missing == Missing::kNothingToDo) {
            return ChangeDone{};
          }
          return no_record(what, *absent);
        }
        changes::forget_expired(connection, now);
        const std::int64_t change = changes::begin_change(connection, now, kind);
        ChangeDone result = work(connection, change, list);
        result.undo = change;
        transaction.commit();
        return result;
      });
  if (!done) {
    return std::move(done).error();
  }
  return *std::move(done);
}

// The deletes of practices and of contacts into the store, as changes that can be taken back.
Result<ChangeDone> delete_practices_as_change(DbState& state, const std::vector<std::int64_t>& ids,
                                              Missing missing);
Result<ChangeDone> delete_contacts_as_change(DbState& state, const std::vector<std::int64_t>& ids,
                                             Missing missing);

}  // namespace quorvel
