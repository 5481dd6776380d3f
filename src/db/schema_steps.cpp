#include "db/schema_steps.hpp"

#include <array>

#include "db/change_schema.hpp"
#include "db/column_mapping_table.hpp"
#include "db/duplicate_schema.hpp"
#include "db/field_log_schema.hpp"
#include "db/legacy_migration.hpp"
#include "db/mail_queue_tables.hpp"
#include "db/schema.hpp"

namespace quorvel::db {
namespace {

// 1: practices and contacts in two tables, and the templates. A file of the older single-table
// layout is converted; its `contacts` is recognised before anything (such as the index)
// refers to the `practice_id` it lacks.
void split_practices_and_contacts(SQLite::Database& connection) {
  create_practices_table(connection);
  if (has_legacy_layout(connection)) {
    migrate_legacy_layout(connection);
  } else {
    create_contacts_table(connection);
  }
  create_templates_table(connection);
}

// 2: each contact's history of e-mails, marks and notes.
void add_contact_history(SQLite::Database& connection) { create_history_table(connection); }

// 3: changes that can be taken back, and the store of deleted practices and contacts.
void add_changes_and_deleted_store(SQLite::Database& connection) {
  create_change_tables(connection);
}

// 4: the mail queue, a run of letters to many contacts that can be stopped and resumed.
void add_mail_queue(SQLite::Database& connection) { create_mail_queue_tables(connection); }

// 5: the groups of likely duplicates the user said were none, and what a merge moved and
// replaced, for its undo.
void add_duplicate_dismissals_and_merges(SQLite::Database& connection) {
  create_dismissal_tables(connection);
  create_merge_log_tables(connection);
}

// 6: what a mark or a category change replaced, kept in one value of the change.
void fold_replaced_values(SQLite::Database& connection) {
  fold_replaced_values_into_changes(connection);
}

// 7: the user's own details that letters sign with.
void add_sender_profile(SQLite::Database& connection) { create_sender_profile_table(connection); }

// 8: the history tells of notes changed or deleted, and of sent marks an import made.
void add_history_details(SQLite::Database& connection) { add_history_detail_columns(connection); }

// 9: the field log of visits and calls, next steps and call plans; a merge moves the field
// log of the practices and contacts it merges away too, so the merge log takes those rows.
void add_field_log(SQLite::Database& connection) {
  create_field_log_tables(connection);
  widen_merge_moves_to_field_log(connection);
}

// 10: the column mappings the import remembers for the next file with the same headers.
void add_column_mappings(SQLite::Database& connection) { create_column_mapping_table(connection); }

using Step = void (*)(SQLite::Database&);
constexpr std::array<Step, kStorageVersion> kSteps{split_practices_and_contacts,
                                                   add_contact_history,
                                                   add_changes_and_deleted_store,
                                                   add_mail_queue,
                                                   add_duplicate_dismissals_and_merges,
                                                   fold_replaced_values,
                                                   add_sender_profile,
                                                   add_history_details,
                                                   add_field_log,
                                                   add_column_mappings};

}  // namespace

int stored_version(SQLite::Database& connection) {
  return connection.execAndGet("PRAGMA user_version").getInt();
}

void upgrade_to_current(SQLite::Database& connection, int from) {
  for (int version = from; version < kStorageVersion; ++version) {
    kSteps.at(static_cast<std::size_t>(version))(connection);
  }
  if (from != kStorageVersion) {
    connection.exec("PRAGMA user_version=" + std::to_string(kStorageVersion) + ";");
  }
}

std::string newer_version_refusal(const std::string& file, int version) {
  return "the database file was written by a newer version of Quorvel CRM (storage version " +
         std::to_string(version) + "; this one reads up to " + std::to_string(kStorageVersion) +
         ") and was left unchanged: " + file;
}

}  // namespace quorvel::db
