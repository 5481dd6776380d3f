#include "import/import_session.hpp"

#include <string>
#include <utility>

#include "import/mapped_reading.hpp"
#include "sheet_import/sheet_reading.hpp"

namespace quorvel {

PreviewedSheet previewed(Sheet sheet) {
  const SheetRead read = read_sheet_or_guessed(sheet);
  return {std::move(sheet), read.selected, read.practices.size(), contact_count(read.practices)};
}

FilePreview ImportSession::keep(std::vector<PreviewedSheet> sheets) {
  ++number_;
  sheets_ = std::make_unique<const std::vector<PreviewedSheet>>(std::move(sheets));
  mappings_.assign(sheets_->size(), std::nullopt);
  FilePreview preview{number_, {}};
  preview.sheets.reserve(sheets_->size());
  for (const PreviewedSheet& entry : *sheets_) {
    preview.sheets.push_back({entry.sheet.name(), entry.selected,
                              static_cast<std::int64_t>(entry.practices),
                              static_cast<std::int64_t>(entry.contacts), entry.sheet.error()});
  }
  return preview;
}

Result<std::vector<PracticeWithContacts>> ImportSession::practices(
    std::int64_t number, const std::vector<std::size_t>& positions) const {
  if (sheets_ == nullptr || number != number_) {
    return Error{"The file's sheets were lost. Choose the file again."};
  }
  // Only the sheets asked for are read again; the others stay empty.
  std::vector<SheetRead> asked(sheets_->size());
  for (const std::size_t position : positions) {
    if (position < asked.size()) {
      asked[position] = read_for_import((*sheets_)[position].sheet, mappings_[position]);
    }
  }
  return practices_of(asked, positions);
}

Result<const Sheet*> ImportSession::sheet(std::int64_t number, std::size_t position) const {
  if (sheets_ == nullptr || number != number_) {
    return Error{"The file's sheets were lost. Choose the file again."};
  }
  if (position >= sheets_->size()) {
    return Error{"the file has no sheet " + std::to_string(position + 1)};
  }
  return &(*sheets_)[position].sheet;
}

Result<PreviewSheetEntry> ImportSession::map(std::int64_t number, std::size_t position,
                                             SheetMapping mapping) {
  Result<const Sheet*> found = sheet(number, position);
  if (!found) {
    return std::move(found).error();
  }
  const Sheet& chosen = **found;
  const SheetRead read = read_for_import(chosen, mapping);
  mappings_[position] = std::move(mapping);
  return PreviewSheetEntry{
      read.name, read.selected, static_cast<std::int64_t>(read.practices.size()),
      static_cast<std::int64_t>(contact_count(read.practices)), chosen.error()};
}

void ImportSession::close(std::int64_t number) {
  if (number == number_) {
    sheets_.reset();
    mappings_.clear();
  }
}

}  // namespace quorvel
