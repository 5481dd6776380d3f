#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/column_guess.hpp"
#include "records/practice_with_contacts.hpp"
#include "sheet_import/sheet_reading.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// Reads a sheet of one row per person by its columns' fields: each data row with a name is a
// contact, and rows are grouped into practices by practice name and city (letter case,
// accents and surrounding space set aside), in the order each practice first comes. A
// practice without a category column takes `category` (the sheet's name). A full name is
// split as the split-column layout splits its names; a sent column takes the common marks
// (Y, Yes, X, True, 1, ✓, in any case). Nothing is read without a practice name column.
std::vector<PracticeWithContacts> read_mapped_sheet(const Sheet& sheet,
                                                    const std::vector<MappedField>& fields,
                                                    const std::string& category);

// A sheet whose header names a practice column and a person column (first, last or full name)
// and is not the split-column layout's is read by the guesses of its columns; any other sheet
// by its fixed layout, as it always was.
SheetRead read_sheet_or_guessed(const Sheet& sheet);

// Whether a mapped cell's text marks its contact as sent.
bool is_mapped_sent_mark(std::string_view text);

}  // namespace quorvel
