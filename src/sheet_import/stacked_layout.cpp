/*
 * Turns one sheet row into a practice, a contact or a skip, reading the same columns differently
 * for each. The practice test runs first, so such a row is read as a practice even while a group
 * is open. Only a row that fails it depends on the caller's `group_open`.
 */
#include "sheet_import/stacked_layout.hpp"

#include <string_view>
#include <utility>

#include "sheet_import/letter_case.hpp"
#include "sheet_import/person_name.hpp"
#include "sheet_import/utf8_text.hpp"

namespace quorvel::sheet_import {

namespace {

// The fewest characters of a name in capitals that makes it a practice's.
constexpr std::size_t kShortestPracticeName = 4;

// Length is counted in code points, so "ÉÉ", four bytes long, stays below the limit.
bool is_practice_name(std::string_view text) {
  return unchanged_by_upper_case(text) && code_point_count(text) >= kShortestPracticeName;
}

}  // namespace

RowReading read_stacked_layout_row(const SheetRow& row, bool group_open,
                                   const std::string& category) {
  std::string name = text_at(row, Column::kA);
  if (name.empty()) {
    return SkippedRow{};
  }
  // Capitals alone are not enough: "ANNA" with nothing in column D goes on to the contact branch.
  if (has_text_at(row, Column::kD) && is_practice_name(name)) {
    Practice practice;
    practice.name = std::move(name);
    practice.phone = text_at(row, Column::kC);
    practice.street = text_at(row, Column::kD);
    practice.city = text_at(row, Column::kE);
    practice.state = text_at(row, Column::kF);
    practice.zip = text_at(row, Column::kG);
    practice.category = category;
    practice.notes = text_at(row, Column::kK);
    return practice;
  }
  // A contact needs an open group to belong to.
  if (!group_open) {
    return SkippedRow{};
  }
  PersonName person = stacked_layout_name(name, text_at(row, Column::kB));
  Contact contact;
  contact.first_name = std::move(person.first_name);
  contact.last_name = std::move(person.last_name);
  contact.title = std::move(person.title);
  contact.email = text_at(row, Column::kJ);
  contact.phone = text_at(row, Column::kC);
  return contact;
}

}  // namespace quorvel::sheet_import
