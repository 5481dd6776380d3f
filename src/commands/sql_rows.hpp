#pragma once

#include <SQLiteCpp/Statement.h>

#include "commands/records.hpp"
#include "commands/row_query.hpp"

// Statements and row mappings shared by several commands.
namespace quorvel::sql_rows {

inline constexpr const char* kSelectPractices =
    "SELECT id, name, type_, veeva_id, phone, street, city, state, zip, category, notes "
    "FROM practices ORDER BY name";

inline constexpr const char* kInsertPractice =
    "INSERT INTO practices (name, type_, veeva_id, phone, street, city, state, zip, category, "
    "notes) VALUES (?,?,?,?,?,?,?,?,?,?)";

// A row of kSelectPractices.
Practice practice_at(const RowQuery& row);

// Binds the ten text fields of `practice` to parameters 1 to 10, in column order,
// without copying: `practice` must outlive the statement's next step.
void bind_practice_texts(SQLite::Statement& statement, const Practice& practice);

// Binds salutation, first_name, last_name, title, email and phone to the six parameters
// starting at `first`, without copying: `contact` must outlive the statement's next step.
void bind_person_texts(SQLite::Statement& statement, int first, const Contact& contact);

// Reads salutation, first_name, last_name, title, email, phone, emailed and notes
// from the eight columns starting at `first`.
void read_person_columns(const RowQuery& row, int first, Contact& contact);

}  // namespace quorvel::sql_rows
