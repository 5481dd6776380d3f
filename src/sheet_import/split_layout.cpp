/*
 * Reads rows of the layout that keeps practices and contacts in separate columns of one sheet. The
 * header test looks at column J, and the same column then decides each data row: a practice needs
 * it empty, a contact needs it filled, so no row can be both. Cells become trimmed text on the way
 * into the records.
 */
#include "sheet_import/split_layout.hpp"

#include <algorithm>
#include <array>

#include "sheet_import/letter_case.hpp"
#include "sheet_import/person_name.hpp"

namespace quorvel::sheet_import {

namespace {

// A cell that tells a practice row apart: white space counts, 0 and false do not.
bool holds_practice_value(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::kEmpty:
      return false;
    case Cell::Kind::kText:
      return !cell.text.empty();
    case Cell::Kind::kNumber:
      return cell.number != 0;
    case Cell::Kind::kTruth:
      return cell.truth;
  }
  return false;
}

// A name in A is not enough: B, C, E or F must hold something too. A row with only a name and a
// phone in D is therefore no practice and, with J empty, ends up skipped.
bool is_practice_row(const SheetRow& row) {
  constexpr std::array kTellingColumns{Column::kB, Column::kC, Column::kE, Column::kF};
  return has_text_at(row, Column::kA) && !has_text_at(row, Column::kJ) &&
         std::any_of(kTellingColumns.begin(), kTellingColumns.end(),
                     [&](Column column) { return holds_practice_value(row.at(column)); });
}

// Only "y" and "Y" have "Y" for upper case, so the mark is compared without a full mapping.
bool is_sent_mark(const std::string& text) { return equals_ignoring_case(text, "Y"); }

}  // namespace

bool is_split_layout_header(const SheetRow& header) {
  // Column J has index 9, so the header needs at least ten cells; "Contact Name" there matches, as
  // does any text holding "name".
  return header.width > static_cast<std::size_t>(Column::kJ) &&
         contains_ignoring_case(text_at(header, Column::kJ), "name");
}

RowReading read_split_layout_row(const SheetRow& row, bool group_open,
                                 const std::string& category) {
  if (is_practice_row(row)) {
    Practice practice;
    practice.name = text_at(row, Column::kA);
    practice.type_ = text_at(row, Column::kB);
    practice.veeva_id = text_at(row, Column::kC);
    practice.phone = text_at(row, Column::kD);
    practice.street = text_at(row, Column::kE);
    practice.city = text_at(row, Column::kF);
    practice.state = text_at(row, Column::kG);
    practice.zip = text_at(row, Column::kH);
    practice.category = category;
    return practice;
  }
  const std::string person_name = text_at(row, Column::kJ);
  // A contact needs a practice above it to join, so one that comes before any practice is skipped.
  if (!group_open || person_name.empty()) {
    return SkippedRow{};
  }
  // A title in K is taken as it stands: "Ann Lee" with "NP" gives Ann, Lee and NP. Only when K is
  // empty is a title word looked for in the name itself.
  PersonName name = split_layout_name(person_name, text_at(row, Column::kK));
  Contact contact;
  contact.first_name = std::move(name.first_name);
  contact.last_name = std::move(name.last_name);
  contact.title = std::move(name.title);
  contact.email = text_at(row, Column::kL);
  contact.phone = text_at(row, Column::kM);
  contact.notes = text_at(row, Column::kN);
  // Only a lone "y" or "Y", after trimming, sets the flag; "yes", a truth value or an empty cell
  // leaves it false.
  contact.emailed = is_sent_mark(text_at(row, Column::kI));
  return contact;
}

}  // namespace quorvel::sheet_import
