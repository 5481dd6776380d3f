#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/column_guess.hpp"
#include "import/sheet_mapping.hpp"
#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// Reads a sheet of one row per person by its mapping: each data row with a name is a
// contact, and rows are grouped into practices by practice name and city (letter case,
// accents and surrounding space set aside), in the order each practice first comes; without a
// practice column every contact goes to the mapping's `all_in` practice. The category is the
// mapping's, else a category column's value, else the sheet's name. A full name is split as
// the split-column layout splits its names; a sent column takes the common marks (Y, Yes, X,
// True, 1, ✓, in any case). Nothing is read without a practice column or `all_in`.
std::vector<PracticeWithContacts> read_mapped_sheet(const Sheet& sheet,
                                                    const SheetMapping& mapping);

// A sheet read by the mapping the user chose for it, or without one as
// read_sheet_or_guessed reads it.
SheetRead read_for_import(const Sheet& sheet, const std::optional<SheetMapping>& chosen);

// A sheet whose header names a practice column and a person column (first, last or full name)
// and is not the split-column layout's is read by the guesses of its columns; any other sheet
// by its fixed layout, as it always was.
SheetRead read_sheet_or_guessed(const Sheet& sheet);

// Whether a mapped cell's text marks its contact as sent.
bool is_mapped_sent_mark(std::string_view text);

}  // namespace quorvel
