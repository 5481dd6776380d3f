#include "import/mapped_reading.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

#include "duplicates/match_keys.hpp"
#include "sheet_import/letter_case.hpp"
#include "sheet_import/person_name.hpp"
#include "sheet_import/sheet_row.hpp"
#include "sheet_import/split_layout.hpp"

namespace quorvel {

namespace {

// A data row's texts by field; a field no column fills reads empty.
class MappedRow {
 public:
  MappedRow(const Sheet& sheet, std::size_t index, const std::vector<MappedField>& fields) {
    for (const Sheet::Cell& stored : sheet.row(index)) {
      if (stored.column >= fields.size() || fields[stored.column] == MappedField::kIgnore) {
        continue;
      }
      const sheet_import::Cell cell = sheet_import::cell_of(sheet, stored);
      std::string& text = texts_[static_cast<std::size_t>(fields[stored.column])];
      text = sheet_import::cell_text(cell);
      if (fields[stored.column] == MappedField::kSent &&
          cell.kind == sheet_import::Cell::Kind::kTruth) {
        text = cell.truth ? "true" : "";
      }
    }
  }

  [[nodiscard]] const std::string& operator[](MappedField field) const {
    return texts_[static_cast<std::size_t>(field)];
  }

 private:
  std::array<std::string, static_cast<std::size_t>(MappedField::kSent) + 1> texts_;
};

Practice practice_of(const MappedRow& row, const SheetMapping& mapping,
                     const std::string& sheet_name) {
  Practice practice;
  practice.name = mapping.all_in.empty() ? row[MappedField::kPracticeName] : mapping.all_in;
  practice.type_ = row[MappedField::kPracticeType];
  practice.veeva_id = row[MappedField::kVeevaId];
  practice.phone = row[MappedField::kPracticePhone];
  practice.street = row[MappedField::kStreet];
  practice.city = row[MappedField::kCity];
  practice.state = row[MappedField::kState];
  practice.zip = row[MappedField::kZip];
  if (!mapping.category.empty()) {
    practice.category = mapping.category;
  } else if (!row[MappedField::kCategory].empty()) {
    practice.category = row[MappedField::kCategory];
  } else {
    practice.category = sheet_name;
  }
  practice.notes = row[MappedField::kPracticeNotes];
  return practice;
}

// The row's person; nothing when the row names nobody.
std::optional<Contact> contact_of(const MappedRow& row) {
  Contact contact;
  contact.salutation = row[MappedField::kSalutation];
  contact.first_name = row[MappedField::kFirstName];
  contact.last_name = row[MappedField::kLastName];
  contact.title = row[MappedField::kTitle];
  if (contact.first_name.empty() && contact.last_name.empty() &&
      !row[MappedField::kFullName].empty()) {
    sheet_import::PersonName name =
        sheet_import::split_layout_name(row[MappedField::kFullName], contact.title);
    contact.first_name = std::move(name.first_name);
    contact.last_name = std::move(name.last_name);
    contact.title = std::move(name.title);
  }
  contact.email = row[MappedField::kEmail];
  contact.phone = row[MappedField::kContactPhone];
  contact.notes = row[MappedField::kContactNotes];
  contact.emailed = is_mapped_sent_mark(row[MappedField::kSent]);
  if (contact.first_name.empty() && contact.last_name.empty() && contact.email.empty()) {
    return std::nullopt;
  }
  return contact;
}

bool has_split_layout_header(const Sheet& sheet) {
  sheet_import::SheetRow header;
  sheet_import::read_sheet_row(sheet, 0, header);
  return sheet_import::is_split_layout_header(header);
}

// Whether the guesses found the practice and the person of each row: the stacked layout's
// header names neither ("Name" is both there), so its sheets never qualify.
bool names_practice_and_person(const std::vector<MappedField>& fields) {
  const auto has = [&](MappedField field) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
  };
  return has(MappedField::kPracticeName) &&
         (has(MappedField::kFullName) || has(MappedField::kFirstName) ||
          has(MappedField::kLastName));
}

}  // namespace

SheetRead read_sheet_or_guessed(const Sheet& sheet) {
  if (sheet.error() || sheet.row_count() == 0 || has_split_layout_header(sheet)) {
    return read_sheet(sheet);
  }
  const std::vector<MappedField> fields = guess_columns(sheet);
  if (!names_practice_and_person(fields)) {
    return read_sheet(sheet);
  }
  SheetRead read;
  read.name = sheet.name();
  read.practices = read_mapped_sheet(sheet, {fields, {}, {}});
  read.selected = !read.practices.empty();
  return read;
}

SheetRead read_for_import(const Sheet& sheet, const std::optional<SheetMapping>& chosen) {
  if (!chosen) {
    return read_sheet_or_guessed(sheet);
  }
  SheetRead read;
  read.name = sheet.name();
  read.practices = read_mapped_sheet(sheet, *chosen);
  read.selected = !read.practices.empty();
  return read;
}

bool is_mapped_sent_mark(std::string_view text) {
  for (const std::string_view mark : {"y", "yes", "x", "true", "1", "\u2713", "\u2714"}) {
    if (sheet_import::equals_ignoring_case(text, mark)) {
      return true;
    }
  }
  return false;
}

std::vector<PracticeWithContacts> read_mapped_sheet(const Sheet& sheet,
                                                    const SheetMapping& mapping) {
  std::vector<PracticeWithContacts> groups;
  const std::vector<MappedField>& fields = mapping.fields;
  if (mapping.all_in.empty() &&
      std::find(fields.begin(), fields.end(), MappedField::kPracticeName) == fields.end()) {
    return groups;
  }
  std::unordered_map<std::string, std::size_t> by_name_and_city;
  for (std::size_t index = 1; index < sheet.row_count(); ++index) {
    const MappedRow row(sheet, index, fields);
    Practice practice = practice_of(row, mapping, sheet.name());
    if (practice.name.empty()) {
      continue;
    }
    // Every contact of a sheet put all in one practice joins it, whatever city a row gives.
    std::string key = duplicates::folded_words(practice.name) + '\n' +
                      (mapping.all_in.empty() ? duplicates::folded_words(practice.city) : "");
    auto [entry, first] = by_name_and_city.try_emplace(std::move(key), groups.size());
    if (first) {
      groups.push_back({std::move(practice), {}});
    }
    if (std::optional<Contact> contact = contact_of(row)) {
      groups[entry->second].contacts.push_back(*std::move(contact));
    }
  }
  return groups;
}

}  // namespace quorvel
