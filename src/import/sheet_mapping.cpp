#include "import/sheet_mapping.hpp"

#include <SQLiteCpp/Statement.h>

#include <array>
#include <utility>

#include "sheet_import/letter_case.hpp"
#include "sheet_import/sheet_row.hpp"
#include "sheet_import/white_space.hpp"

namespace quorvel {

namespace {

// In the order of MappedField.
constexpr auto kFieldNames = std::to_array<std::string_view>({
    "ignore",         "practice_name", "practice_type", "veeva_id",      "practice_phone",
    "street",         "city",          "state",         "zip",           "category",
    "practice_notes", "salutation",    "first_name",    "last_name",     "full_name",
    "title",          "email",         "contact_phone", "contact_notes", "sent",
});
static_assert(kFieldNames.size() == static_cast<std::size_t>(MappedField::kSent) + 1);

// The stored key of a header row: each text trimmed and in lower case, one per line.
std::string headers_key(const Sheet& sheet) {
  std::string key;
  for (const std::string& header : header_texts(sheet)) {
    key += sheet_import::lower_case(sheet_import::trim_white_space(header));
    key += '\n';
  }
  return key;
}

std::string fields_text(const std::vector<MappedField>& fields) {
  std::string text;
  for (const MappedField field : fields) {
    if (!text.empty()) {
      text += ',';
    }
    text += field_name(field);
  }
  return text;
}

}  // namespace

std::string_view field_name(MappedField field) {
  return kFieldNames.at(static_cast<std::size_t>(field));
}

std::optional<MappedField> field_named(std::string_view name) {
  for (std::size_t index = 0; index < kFieldNames.size(); ++index) {
    if (kFieldNames.at(index) == name) {
      return static_cast<MappedField>(index);
    }
  }
  return std::nullopt;
}

Result<std::vector<MappedField>> fields_named(const std::vector<std::string>& names,
                                              const Sheet& sheet) {
  if (names.size() != sheet.width()) {
    return Error{"the sheet has " + std::to_string(sheet.width()) + " columns, not " +
                 std::to_string(names.size())};
  }
  std::vector<MappedField> fields;
  fields.reserve(names.size());
  for (const std::string& name : names) {
    const std::optional<MappedField> field = field_named(name);
    if (!field) {
      return Error{"no field is named \"" + name + "\""};
    }
    fields.push_back(*field);
  }
  return fields;
}

std::vector<std::string> header_texts(const Sheet& sheet) {
  std::vector<std::string> headers(sheet.width());
  if (sheet.row_count() == 0) {
    return headers;
  }
  for (const Sheet::Cell& cell : sheet.row(0)) {
    headers[cell.column] = sheet_import::cell_text(sheet_import::cell_of(sheet, cell));
  }
  return headers;
}

std::optional<std::vector<MappedField>> remembered_fields(SQLite::Database& connection,
                                                          const Sheet& sheet) {
  SQLite::Statement query(connection, "SELECT fields FROM column_mappings WHERE headers=?");
  const std::string key = headers_key(sheet);
  query.bind(1, key);
  if (!query.executeStep()) {
    return std::nullopt;
  }
  const std::string text = query.getColumn(0).getString();
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    names.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  Result<std::vector<MappedField>> fields = fields_named(names, sheet);
  if (!fields) {
    return std::nullopt;
  }
  return *std::move(fields);
}

void remember_fields(SQLite::Database& connection, const Sheet& sheet,
                     const std::vector<MappedField>& fields) {
  SQLite::Statement statement(connection,
                              "INSERT INTO column_mappings (headers, fields) VALUES (?, ?) "
                              "ON CONFLICT (headers) DO UPDATE SET fields=excluded.fields, "
                              "chosen_at=datetime('now')");
  const std::string key = headers_key(sheet);
  const std::string text = fields_text(fields);
  statement.bind(1, key);
  statement.bind(2, text);
  statement.exec();
}

}  // namespace quorvel
