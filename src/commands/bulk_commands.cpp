#include <SQLiteCpp/Statement.h>

#include <string>

#include "commands/bulk_change.hpp"
#include "commands/commands.hpp"
#include "commands/deleted_store.hpp"
#include "db/change_schema.hpp"
#include "db/schema.hpp"

namespace quorvel {

Result<ChangeDone> mark_contacts_emailed(DbState& state, std::vector<std::int64_t> ids,
                                         bool emailed) {
  return bulk_change(
      state, ids, "contacts", "contact", db::kChangeMarked, Missing::kRefused,
      [emailed](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        // Only the contacts whose mark changes are touched, and what they had is kept first.
        SQLite::Statement keep(connection,
                               "INSERT INTO changed_marks (change_id, contact_id, emailed, "
                               "updated_at) SELECT ?, id, emailed, updated_at FROM contacts WHERE "
                               "id IN (SELECT value FROM json_each(?)) AND (emailed != 0) != ?");
        keep.bind(1, change);
        keep.bind(2, list);
        keep.bind(3, emailed ? 1 : 0);
        const int changed = keep.exec();
        if (changed > 0) {
          SQLite::Statement record(connection,
                                   "INSERT INTO contact_history (contact_id, kind) SELECT "
                                   "contact_id, ? FROM changed_marks WHERE change_id = ?");
          record.bind(1, emailed ? db::kEntryMarkedSent : db::kEntryMarkedUnsent);
          record.bind(2, change);
          record.exec();
          // One statement wrote them, so their identifiers run on without a gap.
          const std::int64_t last = connection.getLastInsertRowid();
          SQLite::Statement entries(connection,
                                    "UPDATE changes SET first_entry = ?, last_entry = ? WHERE id = ?");
          entries.bind(1, last - changed + 1);
          entries.bind(2, last);
          entries.bind(3, change);
          entries.exec();
          SQLite::Statement mark(connection,
                                 "UPDATE contacts SET emailed = ?, updated_at = datetime('now') "
                                 "WHERE id IN (SELECT contact_id FROM changed_marks WHERE "
                                 "change_id = ?)");
          mark.bind(1, emailed ? 1 : 0);
          mark.bind(2, change);
          mark.exec();
        }
        return ChangeDone{.contacts = changed};
      });
}

Result<ChangeDone> set_practices_category(DbState& state, std::vector<std::int64_t> ids,
                                          std::string category) {
  return bulk_change(
      state, ids, "practices", "practice", db::kChangeCategory, Missing::kRefused,
      [&category](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        SQLite::Statement keep(connection,
                               "INSERT INTO changed_categories (change_id, practice_id, category, "
                               "updated_at) SELECT ?, id, category, updated_at FROM practices "
                               "WHERE id IN (SELECT value FROM json_each(?)) AND category != ?");
        keep.bind(1, change);
        keep.bind(2, list);
        keep.bindNoCopy(3, category);
        const int changed = keep.exec();
        SQLite::Statement set(connection,
                              "UPDATE practices SET category = ?, updated_at = datetime('now') "
                              "WHERE id IN (SELECT practice_id FROM changed_categories WHERE "
                              "change_id = ?)");
        set.bindNoCopy(1, category);
        set.bind(2, change);
        set.exec();
        return ChangeDone{.practices = changed};
      });
}

Result<ChangeDone> delete_practices_as_change(DbState& state, std::vector<std::int64_t> ids,
                                              Missing missing) {
  const auto count = static_cast<std::int64_t>(ids.size());
  return bulk_change(
      state, ids, "practices", "practice", db::kChangeDeleted, missing,
      [count](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        return ChangeDone{.practices = count,
                          .contacts = store::keep_practices(connection, change, list)};
      });
}

Result<ChangeDone> delete_contacts_as_change(DbState& state, std::vector<std::int64_t> ids,
                                             Missing missing) {
  return bulk_change(
      state, ids, "contacts", "contact", db::kChangeDeleted, missing,
      [](SQLite::Database& connection, std::int64_t change, const std::string& list) {
        return ChangeDone{.contacts = store::keep_contacts(connection, change, list)};
      });
}

Result<ChangeDone> delete_practices(DbState& state, std::vector<std::int64_t> ids) {
  return delete_practices_as_change(state, std::move(ids), Missing::kRefused);
}

Result<ChangeDone> delete_contacts(DbState& state, std::vector<std::int64_t> ids) {
  return delete_contacts_as_change(state, std::move(ids), Missing::kRefused);
}

}  // namespace quorvel
