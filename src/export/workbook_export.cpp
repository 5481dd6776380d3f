#include "export/workbook_export.hpp"

#include <xlsxwriter.h>

#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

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

// A workbook cell holds at most this many characters (the writer refuses a longer text).
constexpr std::size_t kMaxCellCharacters = 32'767;

bool is_hex(char character) {
  return (character >= '0' && character <= '9') || (character >= 'A' && character <= 'F') ||
         (character >= 'a' && character <= 'f');
}

// Whether an `_xHHHH_` escape of the format starts at `at`: such text in a value is read back
// as the character it names unless its underscore is escaped in turn.
bool escape_like_at(std::string_view text, std::size_t at) {
  constexpr std::size_t kLength = 7;
  return at + kLength <= text.size() && text[at] == '_' && text[at + 1] == 'x' &&
         is_hex(text[at + 2]) && is_hex(text[at + 3]) && is_hex(text[at + 4]) &&
         is_hex(text[at + 5]) && text[at + 6] == '_';
}

// `value` as a cell's text: control characters, which XML cannot hold (NUL would end the text
// at once), and text that looks like an escape are written as the format's `_xHHHH_` escapes.
// Cut at the cell's limit, counted in characters of the written text; `cut` says whether it was.
std::string cell_text(std::string_view value, bool& cut) {
  std::string text;
  text.reserve(value.size());
  std::size_t characters = 0;
  cut = false;
  for (std::size_t at = 0; at < value.size();) {
    const auto byte = static_cast<unsigned char>(value[at]);
    std::string piece;
    std::size_t length = 1;
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
      std::array<char, 8> escape{};
      std::snprintf(escape.data(), escape.size(), "_x%04X_", byte);
      piece = escape.data();
    } else if (escape_like_at(value, at)) {
      piece = "_x005F_";
    } else {
      // One whole UTF-8 character: its first byte says how many follow.
      length = byte < 0x80 ? 1 : byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
      piece = value.substr(at, length);
    }
    const std::size_t piece_characters = byte < 0x20 || piece == "_x005F_" ? piece.size() : 1;
    if (characters + piece_characters > kMaxCellCharacters) {
      cut = true;
      break;
    }
    text += piece;
    characters += piece_characters;
    at += length;
  }
  return text;
}

// Whether `value` goes into a cell as it stands: short enough whatever its characters, and
// with nothing cell_text would escape. Most values are, and skip its copy.
bool written_as_is(std::string_view value) {
  if (value.size() > kMaxCellCharacters || value.find("_x") != std::string_view::npos) {
    return false;
  }
  for (const char character : value) {
    const auto byte = static_cast<unsigned char>(character);
    if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
      return false;
    }
  }
  return true;
}

class SheetWriter {
 public:
  SheetWriter(lxw_worksheet* sheet, const std::string& sheet_name, std::size_t& cut)
      : sheet_(sheet), sheet_name_(sheet_name), cut_(cut) {}

  void text(Column column, const std::string& value) {
    if (value.empty()) {
      return;
    }
    lxw_error written = LXW_NO_ERROR;
    if (written_as_is(value)) {
      written = worksheet_write_string(sheet_, row_, column, value.c_str(), nullptr);
    } else {
      bool cut = false;
      const std::string written_text = cell_text(value, cut);
      cut_ += cut ? 1 : 0;
      written = worksheet_write_string(sheet_, row_, column, written_text.c_str(), nullptr);
    }
    if (written != LXW_NO_ERROR) {
      throw CellFailure{"row " + std::to_string(row_ + 1) + " of the sheet \"" + sheet_name_ +
                        "\" cannot be written (" + lxw_strerror(written) + ")"};
    }
  }

  void next_row() { ++row_; }

 private:
  lxw_worksheet* sheet_;
  const std::string& sheet_name_;
  std::size_t& cut_;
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

void write_sheet(lxw_workbook* workbook, const std::string& name, const std::string& category,
                 const WorkbookSource& source, lxw_format* bold, ExportSummary& summary) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.c_str());
  if (sheet == nullptr) {
    throw CellFailure{"the sheet \"" + name + "\" cannot be added"};
  }
  for (lxw_col_t column = 0; column < kColumnCount; ++column) {
    worksheet_write_string(sheet, 0, column, kHeader.at(column), bold);
  }
  SheetWriter out(sheet, name, summary.cut);
  out.next_row();
  source.practices_of(category, [&](const PracticeWithContacts& entry) {
    write_practice(out, entry.practice);
    for (const Contact& contact : entry.contacts) {
      write_contact(out, contact);
    }
    summary.count += entry.contacts.size();
  });
}

// The field log's sheet: one activity a row, under a header by which the import knows to
// pass over it.
constexpr const char* kActivitiesSheet = "Activities";

void write_activities(lxw_workbook* workbook, const WorkbookSource& source, lxw_format* bold,
                      ExportSummary& summary) {
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, kActivitiesSheet);
  if (sheet == nullptr) {
    throw CellFailure{std::string("the sheet \"") + kActivitiesSheet + "\" cannot be added"};
  }
  for (std::size_t column = 0; column < kActivitiesSheetHeader.size(); ++column) {
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(column),
                           kActivitiesSheetHeader.at(column), bold);
  }
  const std::string name = kActivitiesSheet;
  SheetWriter out(sheet, name, summary.cut);
  out.next_row();
  source.activities([&](const FieldLogLine& line) {
    lxw_col_t column = 0;
    for (const std::string* value : {&line.at, &line.kind, &line.outcome, &line.practice,
                                     &line.contacts, &line.note, &line.next_step}) {
      out.text(static_cast<Column>(column++), *value);
    }
    out.next_row();
  });
}

// Each category's sheet name ("Uncategorized" among them) with its category, sheets in the
// order of their names; no category takes a name in `taken`.
std::map<std::string, std::string> categories_by_sheet(const std::vector<std::string>& categories,
                                                       std::set<std::string> taken) {
  std::map<std::string, std::string> sheets;
  for (const std::string& category : categories) {
    sheets.emplace(sheet_name_for(category, taken), category);
  }
  return sheets;
}

}  // namespace

Result<ExportSummary> write_contacts_workbook(const WorkbookSource& source,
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
  ExportSummary summary;
  std::string failure;
  try {
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    std::set<std::string> taken;
    if (source.activities) {
      sheet_name_for(kActivitiesSheet, taken);
    }
    for (const auto& [name, category] :
         categories_by_sheet(source.categories(), std::move(taken))) {
      write_sheet(workbook, name, category, source, bold, summary);
    }
    if (source.activities) {
      write_activities(workbook, source, bold, summary);
    }
  } catch (const CellFailure& cell) {
    failure = cell.reason;
  } catch (...) {
    // The records' source failed part-way (the database): no partial file stays behind.
    workbook_close(workbook);
    files::discard_file(temporary);
    throw;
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
  return summary;
}

}  // namespace quorvel
