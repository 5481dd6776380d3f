#include "export/csv_export.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "files/file_commit.hpp"

namespace quorvel {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The columns added after the first twelve go last, so that a sheet reading those by their
// place still reads them.
constexpr std::array<std::string_view, 15> kHeader{
    "Salutation", "First Name", "Last Name", "Title", "Email",  "Phone", "Practice",     "Category",
    "City",       "State",      "Sent",      "Notes", "Street", "Zip",   "Last E-mailed"};

// Returns a reference, so the absent case needs an object that outlives the call; the views in a
// row point to it.
const std::string& or_empty(const std::optional<std::string>& value) {
  static const std::string empty;
  return value ? *value : empty;
}

// A spreadsheet program opening the file runs a value that begins like this as a formula; the
// apostrophe before it (OWASP's advice against CSV injection) makes it text there.
bool reads_as_formula(std::string_view value) {
  return !value.empty() &&
         std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
}

void append_value(std::string& out, std::string_view value) {
  const bool formula = reads_as_formula(value);
  if (!formula && value.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += value;
    return;
  }
  out += '"';
  if (formula) {
    out += '\'';
  }
  for (const char character : value) {
    if (character == '"') {
      out += '"';
    }
    out += character;
  }
  out += '"';
}

template <typename Values>
void append_row(std::string& out, const Values& values) {
  bool first = true;
  for (const auto& value : values) {
    if (!first) {
      out += ',';
    }
    first = false;
    append_value(out, value);
  }
  out += "\r\n";
}

void append_contact(std::string& out, const CsvContact& row) {
  const Contact& contact = row.contact;
  const std::array<std::string_view, kHeader.size()> values{contact.salutation,
                                                            contact.first_name,
                                                            contact.last_name,
                                                            contact.title,
                                                            contact.email,
                                                            contact.phone,
                                                            or_empty(contact.practice_name),
                                                            or_empty(contact.practice_category),
                                                            or_empty(contact.practice_city),
                                                            or_empty(contact.practice_state),
                                                            contact.emailed ? "Y" : "",
                                                            contact.notes,
                                                            row.street,
                                                            row.zip,
                                                            or_empty(contact.last_emailed_at)};
  append_row(out, values);
}

// Text gathers up to this size before it goes to the file.
constexpr std::size_t kChunkBytes = std::size_t{1} << 20;

}  // namespace

Result<ExportSummary> write_contacts_csv(const ContactSource& contacts,
                                         const std::filesystem::path& target) {
  std::size_t count = 0;
  Result<Nothing> written = files::write_file_from(
      [&](const files::Piece& write) {
        std::string text(kByteOrderMark);
        append_row(text, kHeader);
        contacts([&](const CsvContact& row) {
          append_contact(text, row);
          ++count;
          if (text.size() >= kChunkBytes) {
            write(text);
            text.clear();
          }
        });
        write(text);
      },
      target);
  if (!written) {
    return std::move(written).error();
  }
  return ExportSummary{count, 0};
}

std::string field_log_csv(const std::vector<FieldLogLine>& lines) {
  static constexpr std::array<std::string_view, 8> kLogHeader{
      "Practice", "Date", "Kind", "Outcome", "Contacts", "Note", "E-mail", "Next Step"};
  std::string out(kByteOrderMark);
  append_row(out, kLogHeader);
  for (const FieldLogLine& line : lines) {
    const std::array<std::string_view, kLogHeader.size()> row{
        line.practice, line.at,   line.kind,  line.outcome,
        line.contacts, line.note, line.email, line.next_step};
    append_row(out, row);
  }
  return out;
}

Result<ExportSummary> write_field_log_csv(const std::vector<FieldLogLine>& lines,
                                          const std::filesystem::path& target) {
  if (Result<Nothing> written = files::write_whole_file(field_log_csv(lines), target); !written) {
    return std::move(written).error();
  }
  return ExportSummary{lines.size(), 0};
}

}  // namespace quorvel
