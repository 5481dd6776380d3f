#pragma once

#include <SQLiteCpp/Database.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/column_guess.hpp"
#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// How the user chose to read a sheet of one row per person: each column's field; the practice
// every contact goes to when no column names one (`all_in`, empty when a column does); and
// the one category every practice takes (empty: a category column's value, else the sheet's
// name).
struct SheetMapping {
  std::vector<MappedField> fields;
  std::string all_in;
  std::string category;
};

// A field's name as the page and the store write it ("practice_name", "email", "ignore"…).
[[nodiscard]] std::string_view field_name(MappedField field);

// The field of that name; nothing for a name no field has.
[[nodiscard]] std::optional<MappedField> field_named(std::string_view name);

// The fields of `names`, one per column of `sheet`; the error names the first unknown name or
// says how many columns the sheet has.
Result<std::vector<MappedField>> fields_named(const std::vector<std::string>& names,
                                              const Sheet& sheet);

// The sheet's header texts, one per column, as the reader gives them.
[[nodiscard]] std::vector<std::string> header_texts(const Sheet& sheet);

// The fields last chosen for a sheet with these very headers (letter case and surrounding
// white space set aside); nothing when none were, or when what is stored no longer fits.
std::optional<std::vector<MappedField>> remembered_fields(SQLite::Database& connection,
                                                          const Sheet& sheet);

// Keeps the fields for the next sheet with these headers, in place of any kept before.
void remember_fields(SQLite::Database& connection, const Sheet& sheet,
                     const std::vector<MappedField>& fields);

}  // namespace quorvel
