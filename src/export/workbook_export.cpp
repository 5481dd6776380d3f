#include "export/workbook_export.hpp"

#include <xlsxwriter.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "export/sheet_names.hpp"
#include "files/file_commit.hpp"

namespace quorvel {

namespace {

// The split-column layout: practice columns A to H, the contact's sent mark in I, name in J
// (its header must say "name" for the import to choose this layout), title to notes in K to
// N. O and P carry what the layout has no column for; the import does not read them.
enum Column : lxw_col_t {
  kPracticeName,
  kType,
  kVeevaId,
  kPracticePhone,
  kStreet,
  kCity,
  kState,
  kZip,
  kSent,
  kContactName,
  kTitle,
  kEmail,
  kContactPhone,
  kContactNotes,
  kPracticeNotes,
  kSalutation,
  kColumnCount
};

constexpr std::array<const char*, kColumnCount> kHeader{
    "Practice",      "Type",          "Veeva ID",       "Phone",        "Street", "City",
    "State",         "ZIP",           "Sent",           "Contact Name", "Title",  "Email",
    "Contact Phone", "Contact Notes", "Practice Notes", "Salutation"};

// Thrown out of the sheet writers when a cell cannot be written; caught in the one entry.
struct CellFailure {
  std::string reason;
};

class SheetWriter {
 public:
  SheetWriter(lxw_worksheet* sheet, const std::string& sheet_name)
      : sheet_(sheet), sheet_name_(sheet_name) {}

  void text(Column column, const std::string& value) {
    if (value.empty()) {
      return;
    }
    const lxw_error written = worksheet_write_string(sheet_, row_, column, value.c_str(), nullptr);
    if (written != LXW_NO_ERROR) {
      throw CellFailure{"row " + std::to_string(row_ + 1) + " of the sheet \"" + sheet_name_ +
                        "\" cannot be written (" + lxw_strerror(written) + ")"};
    }
  }

  void next_row() { ++row_; }

 private:
  lxw_worksheet* sheet_;
  const std::string& sheet_name_;
  lxw_row_t row_ = 0;
};

void write_practice(SheetWriter& out, const Practice& practice) {
  out.text(kPracticeName, practice.name);
  // The import takes a row for a practice only when one of type, Veeva ID, street or city
  // holds something; a lone space counts and is trimmed away again, so a practice with
  // none of them comes back as it went out.
  const bool recognised = !practice.type_.empty() || !practice.veeva_id.empty() ||
                          !practice.street.empty() || !practice.city.empty();
  static const std::string kLoneSpace = " ";
  out.text(kType, recognised ? practice.type_ : kLoneSpace);
  out.text(kVeevaId, practice.veeva_id);
  out.text(kPracticePhone, practice.phone);
  out.text(kStreet, practice.street);
  out.text(kCity, practice.city);
  out.text(kState, practice.state);
  out.text(kZip, practice.zip);
  out.text(kPracticeNotes, practice.notes);
  out.next_row();
}

void write_contact(SheetWriter& out, const Contact& contact) {
  static const std::string kSentMark = "Y";
  if (contact.emailed) {
    out.text(kSent, kSentMark);
  }
  std::string name = contact.first_name;
  if (!name.empty() && !contact.last_name.empty()) {
    name += ' ';
  }
  name += contact.last_name;
  out.text(kContactName, name);
  out.text(kTitle, contact.title);
  out.text(kEmail, contact.email);
  out.text(kContactPhone, contact.phone);
  out.text(kContactNotes, contact.notes);
  out.text(kSalutation, contact.salutation);
  out.next_row();
}

void write_sheet(lxw_workbook* workbook, const std::string& name,
                 const std::vector<const PracticeWithContacts*>& practices, lxw_format* bold,
                 std::size_t& contacts) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
  if (sheet == nullptr) {
    throw CellFailure{"the sheet \"" + name + "\" cannot be added"};
  }
  for (lxw_col_t column = 0; column < kColumnCount; ++column) {
    worksheet_write_string(sheet, 0, column, kHeader.at(column), bold);
  }
  SheetWriter out(sheet, name);
  out.next_row();
  for (const PracticeWithContacts* entry : practices) {
    write_practice(out, entry->practice);
    for (const Contact& contact : entry->contacts) {
      write_contact(out, contact);
    }
    contacts += entry->contacts.size();
  }
}

// Practices by sheet, sheets in the order of their names, "Uncategorized" among them.
std::map<std::string, std::vector<const PracticeWithContacts*>> by_sheet(
    const std::vector<PracticeWithContacts>& practices) {
  std::map<std::string, std::string> sheet_of_category;
  std::set<std::string> taken;
  std::map<std::string, std::vector<const PracticeWithContacts*>> sheets;
  for (const PracticeWithContacts& entry : practices) {
    const std::string& category = entry.practice.category;
    auto found = sheet_of_category.find(category);
    if (found == sheet_of_category.end()) {
      found = sheet_of_category.emplace(category, sheet_name_for(category, taken)).first;
    }
    sheets[found->second].push_back(&entry);
  }
  return sheets;
}

}  // namespace

Result<std::size_t> write_contacts_workbook(const std::vector<PracticeWithContacts>& practices,
                                            const std::filesystem::path& target) {
  const std::filesystem::path temporary = files::temporary_beside(target);
  // Rows go out as they are written, so memory stays flat whatever the number of contacts.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(temporary.c_str(), &options);
  if (workbook == nullptr) {
    return Error{"could not write " + target.string() + ": the workbook could not be started"};
  }
  std::size_t contacts = 0;
  std::string failure;
  try {
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    for (const auto& [name, sheet_practices] : by_sheet(practices)) {
      write_sheet(workbook, name, sheet_practices, bold, contacts);
    }
  } catch (const CellFailure& cell) {
    failure = cell.reason;
  }
  const lxw_error closed = workbook_close(workbook);
  if (failure.empty() && closed != LXW_NO_ERROR) {
    failure = lxw_strerror(closed);
  }
  if (!failure.empty()) {
    files::discard_file(temporary);
    return Error{"could not write " + target.string() + ": " + failure};
  }
  if (Result<Nothing> committed = files::commit_file(temporary, target); !committed) {
    return std::move(committed).error();
  }
  return contacts;
}

}  // namespace quorvel
