#pragma once

#include <SQLiteCpp/Database.h>

namespace quorvel::db {

// The columns a deleted record keeps, in the same order in its live table and in the store,
// so that a move either way is one INSERT … SELECT of this list: every value, the identifier
// and both times included, goes back exactly as it was.
inline constexpr const char* kPracticeColumns =
    "id, name, type_, veeva_id, phone, street, city, state, zip, category, notes, created_at, "
    "updated_at";
inline constexpr const char* kContactColumns =
    "id, practice_id, salutation, first_name, last_name, title, email, phone, emailed, notes, "
    "created_at, updated_at";
inline constexpr const char* kHistoryColumns =
    "id, contact_id, at, kind, template_category, template_title, subject, note, edited_at, "
    "deleted_at, by_import";

// What a change that can be taken back was.
inline constexpr const char* kChangeDeleted = "deleted";
inline constexpr const char* kChangeMarked = "marked";
inline constexpr const char* kChangeCategory = "category";

// The changes that can be taken back, with what each replaced, and the store of deleted
// practices and contacts with their history. Each stored row belongs to the change that
// made it, so that a change's expiry takes all of it.
void create_change_tables(SQLite::Database& connection);

// What marks and category changes replaced, moved from the two tables that held it a row per
// record into one value of each change (`changes.before`).
void fold_replaced_values_into_changes(SQLite::Database& connection);

}  // namespace quorvel::db
