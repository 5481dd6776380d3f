#pragma once

#include <cstdint>
#include <vector>

#include "sheets/sheet.hpp"

namespace quorvel {

// The field a column of a sheet in no fixed layout fills: one row per person, the practice's
// columns repeated on each.
enum class MappedField : std::uint8_t {
  kIgnore,
  kPracticeName,
  kPracticeType,
  kVeevaId,
  kPracticePhone,
  kStreet,
  kCity,
  kState,
  kZip,
  kCategory,
  kPracticeNotes,
  kSalutation,
  kFirstName,
  kLastName,
  kFullName,
  kTitle,
  kEmail,
  kContactPhone,
  kContactNotes,
  kSent,
};

// Each column's field, guessed from its header text (letter case, spaces and punctuation set
// aside, common synonyms taken: "E-mail", "Email Address", "Mail"; "Clinic", "Practice",
// "Office"; "Zip", "Postal code"…) and, for a column the header does not name, from its
// values (a column whose values hold "@" is the e-mail). No field is guessed for two columns:
// the first column wins.
std::vector<MappedField> guess_columns(const Sheet& sheet);

}  // namespace quorvel
