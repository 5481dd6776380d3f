#include "import/column_guess.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

namespace quorvel {

namespace {

// A header's letters and digits alone, in lower case: "E-Mail Address" is "emailaddress".
std::string header_key(std::string_view header) {
  std::string key;
  for (const char letter : header) {
    const auto byte = static_cast<unsigned char>(letter);
    if (std::isalnum(byte) != 0) {
      key.push_back(static_cast<char>(std::tolower(byte)));
    }
  }
  return key;
}

// The header words each field is known by, as header_key has them.
constexpr auto kSynonyms = std::to_array<std::pair<std::string_view, MappedField>>({
    {"practice", MappedField::kPracticeName},
    {"practicename", MappedField::kPracticeName},
    {"clinic", MappedField::kPracticeName},
    {"clinicname", MappedField::kPracticeName},
    {"office", MappedField::kPracticeName},
    {"officename", MappedField::kPracticeName},
    {"account", MappedField::kPracticeName},
    {"accountname", MappedField::kPracticeName},
    {"company", MappedField::kPracticeName},
    {"companyname", MappedField::kPracticeName},
    {"organization", MappedField::kPracticeName},
    {"organisation", MappedField::kPracticeName},
    {"hospital", MappedField::kPracticeName},
    {"facility", MappedField::kPracticeName},
    {"practicetype", MappedField::kPracticeType},
    {"type", MappedField::kPracticeType},
    {"specialty", MappedField::kPracticeType},
    {"speciality", MappedField::kPracticeType},
    {"veevaid", MappedField::kVeevaId},
    {"veeva", MappedField::kVeevaId},
    {"crmid", MappedField::kVeevaId},
    {"accountid", MappedField::kVeevaId},
    {"practicephone", MappedField::kPracticePhone},
    {"officephone", MappedField::kPracticePhone},
    {"mainphone", MappedField::kPracticePhone},
    {"clinicphone", MappedField::kPracticePhone},
    {"street", MappedField::kStreet},
    {"address", MappedField::kStreet},
    {"streetaddress", MappedField::kStreet},
    {"address1", MappedField::kStreet},
    {"addressline1", MappedField::kStreet},
    {"city", MappedField::kCity},
    {"town", MappedField::kCity},
    {"state", MappedField::kState},
    {"province", MappedField::kState},
    {"region", MappedField::kState},
    {"st", MappedField::kState},
    {"zip", MappedField::kZip},
    {"zipcode", MappedField::kZip},
    {"postalcode", MappedField::kZip},
    {"postcode", MappedField::kZip},
    {"postal", MappedField::kZip},
    {"category", MappedField::kCategory},
    {"practicenotes", MappedField::kPracticeNotes},
    {"officenotes", MappedField::kPracticeNotes},
    {"salutation", MappedField::kSalutation},
    {"prefix", MappedField::kSalutation},
    {"honorific", MappedField::kSalutation},
    {"firstname", MappedField::kFirstName},
    {"first", MappedField::kFirstName},
    {"givenname", MappedField::kFirstName},
    {"forename", MappedField::kFirstName},
    {"lastname", MappedField::kLastName},
    {"last", MappedField::kLastName},
    {"surname", MappedField::kLastName},
    {"familyname", MappedField::kLastName},
    {"fullname", MappedField::kFullName},
    {"name", MappedField::kFullName},
    {"contact", MappedField::kFullName},
    {"contactname", MappedField::kFullName},
    {"title", MappedField::kTitle},
    {"credential", MappedField::kTitle},
    {"credentials", MappedField::kTitle},
    {"degree", MappedField::kTitle},
    {"email", MappedField::kEmail},
    {"emailaddress", MappedField::kEmail},
    {"mail", MappedField::kEmail},
    {"phone", MappedField::kContactPhone},
    {"phonenumber", MappedField::kContactPhone},
    {"telephone", MappedField::kContactPhone},
    {"mobile", MappedField::kContactPhone},
    {"notes", MappedField::kContactNotes},
    {"sent", MappedField::kSent},
    {"emailed", MappedField::kSent},
});

MappedField field_of_header(std::string_view header) {
  const std::string key = header_key(header);
  for (const auto& [word, field] : kSynonyms) {
    if (word == key) {
      return field;
    }
  }
  return MappedField::kIgnore;
}

// Whether most of the column's texts hold an "@", looked at in the rows below the header.
bool holds_addresses(const Sheet& sheet, std::size_t column) {
  std::size_t texts = 0;
  std::size_t addresses = 0;
  for (std::size_t index = 1; index < sheet.row_count(); ++index) {
    for (const Sheet::Cell& cell : sheet.row(index)) {
      if (cell.column == column && cell.kind == Sheet::Cell::Kind::kText) {
        ++texts;
        addresses += sheet.text(cell).find('@') != std::string_view::npos ? 1 : 0;
      }
    }
  }
  return texts > 0 && addresses * 2 > texts;
}

}  // namespace

std::vector<MappedField> guess_columns(const Sheet& sheet) {
  std::vector<MappedField> fields(sheet.width(), MappedField::kIgnore);
  if (sheet.row_count() == 0) {
    return fields;
  }
  const auto taken = [&](MappedField field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
  };
  for (const Sheet::Cell& cell : sheet.row(0)) {
    if (cell.kind != Sheet::Cell::Kind::kText) {
      continue;
    }
    const MappedField field = field_of_header(sheet.text(cell));
    if (field != MappedField::kIgnore && !taken(field)) {
      fields[cell.column] = field;
    }
  }
  if (!taken(MappedField::kEmail)) {
    for (std::size_t column = 0; column < fields.size(); ++column) {
      if (fields[column] == MappedField::kIgnore && holds_addresses(sheet, column)) {
        fields[column] = MappedField::kEmail;
        break;
      }
    }
  }
  return fields;
}

}  // namespace quorvel
