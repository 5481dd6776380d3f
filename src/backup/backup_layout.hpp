#pragma once

#include <SQLiteCpp/Database.h>

#include <string>

namespace quorvel::backup {

// Why the database open on `file` is not one this program (now or in an earlier version)
// wrote, or nothing when it is: a trigger or view, a table the program does not make, a
// storage version from a newer program, or tables and columns that the start's steps do not
// bring to today's layout. The steps are tried on a copy of its schema without its rows, so
// the check reads nothing but the schema.
std::string foreign_layout(SQLite::Database& file);

// How the database open on `connection` differs from a new file's tables, columns and
// indexes, or nothing when it does not.
std::string layout_difference(SQLite::Database& connection);

}  // namespace quorvel::backup
