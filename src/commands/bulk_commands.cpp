#include <SQLiteCpp/Statement.h>

#include <string>

#include "commands/bulk_change.hpp"
#include "commands/commands.hpp"
#include "commands/deleted_store.hpp"
#include "db/change_schema.hpp"
#include "db/schema.hpp"

namespace quorvel {

namespace {

// Keeps `[id, column, updated_at]` of the rows of `table` that `rows` (a condition whose
// first parameter is the JSON array of identifiers) selects, as what `change` replaced.
template <typename Value>
void keep_before(SQLite::Database& connection, std::int64_t change, const std::string& table,
                 const std::string& column, const std::string& rows, const std::string& list,
                 const Value& value) {
  SQLite::Statement keep(
      connection, "UPDATE changes SET before = (SELECT json_group_array(json_array(id, " + column +
                      ", updated_at)) FROM " + table + " WHERE " + rows + ") WHERE id = ?");
  keep.bind(1, list);
  keep.bind(2, value);
  keep.bind(3, change);
  keep.exec();
}

}  // namespace

Result<ChangeDone> mark_contacts_emailed(DbState& state, const std::vector<std::int64_t>& ids,
                                         bool emailed) {
  return bulk_change(
      state, ids, "contacts", "contact", db::kChangeMarked, Missing::kRefused,
      [emailed](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        // Only the contacts whose mark changes are touched.
        static const std::string rows =
            "id IN (SELECT value FROM json_each(?)) AND (emailed != 0) != ?";
        const int flag = emailed ? 1 : 0;
        keep_before(connection, change, "contacts", "emailed", rows, list, flag);
        SQLite::Statement record(connection,
                                 "INSERT INTO contact_history (contact_id, kind) "
                                 "SELECT id, ? FROM contacts WHERE " +
                                     rows);
        record.bind(1, emailed ? db::kEntryMarkedSent : db::kEntryMarkedUnsent);
        record.bind(2, list);
        record.bind(3, flag);
        const int changed = record.exec();
        if (changed > 0) {
          // One statement wrote them, so their identifiers run on without a gap.
          const std::int64_t last = connection.getLastInsertRowid();
          SQLite::Statement entries(
              connection, "UPDATE changes SET first_entry = ?, last_entry = ? WHERE id = ?");
          entries.bind(1, last - changed + 1);
          entries.bind(2, last);
          entries.bind(3, change);
          entries.exec();
          SQLite::Statement mark(connection,
                                 "UPDATE contacts SET emailed = ?, updated_at = datetime('now') "
                                 "WHERE " +
                                     rows);
          mark.bind(1, flag);
          mark.bind(2, list);
          mark.bind(3, flag);
          mark.exec();
        }
        return ChangeDone{.contacts = changed};
      });
}

Result<ChangeDone> set_practices_category(DbState& state, const std::vector<std::int64_t>& ids,
                                          std::string category) {
  return bulk_change(
      state, ids, "practices", "practice", db::kChangeCategory, Missing::kRefused,
      [&category](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        static const std::string rows = "id IN (SELECT value FROM json_each(?)) AND category != ?";
        keep_before(connection, change, "practices", "category", rows, list, category);
        SQLite::Statement set(connection,
                              "UPDATE practices SET category = ?, updated_at = datetime('now') "
                              "WHERE " +
                                  rows);
        set.bindNoCopy(1, category);
        set.bind(2, list);
        set.bindNoCopy(3, category);
        return ChangeDone{.practices = set.exec()};
      });
}

Result<ChangeDone> delete_practices_as_change(DbState& state, const std::vector<std::int64_t>& ids,
                                              Missing missing) {
  const auto count = static_cast<std::int64_t>(ids.size());
  return bulk_change(
      state, ids, "practices", "practice", db::kChangeDeleted, missing,
      [count](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        return ChangeDone{.practices = count,
                          .contacts = store::keep_practices(connection, change, list)};
      });
}

Result<ChangeDone> delete_contacts_as_change(DbState& state, const std::vector<std::int64_t>& ids,
                                             Missing missing) {
  return bulk_change(
      state, ids, "contacts", "contact", db::kChangeDeleted, missing,
      [](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        return ChangeDone{.contacts = store::keep_contacts(connection, change, list)};
      });
}

Result<ChangeDone> delete_practices(DbState& state, const std::vector<std::int64_t>& ids) {
  return delete_practices_as_change(state, ids, Missing::kRefused);
}

Result<ChangeDone> delete_contacts(DbState& state, const std::vector<std::int64_t>& ids) {
  return delete_contacts_as_change(state, ids, Missing::kRefused);
}

}  // namespace quorvel
