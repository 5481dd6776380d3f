#include "import/import_session.hpp"

#include <utility>

#include "sheet_import/sheet_reading.hpp"

namespace quorvel {

PreviewedSheet previewed(Sheet sheet) {
  const SheetRead read = read_sheet(sheet);
  return {std::move(sheet), read.selected, read.practices.size(), contact_count(read.practices)};
}

FilePreview ImportSession::keep(std::vector<PreviewedSheet> sheets) {
  ++number_;
  sheets_ = std::make_unique<const std::vector<PreviewedSheet>>(std::move(sheets));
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
  std::vector<PracticeWithContacts> groups;
  for (const std::size_t position : positions) {
    if (position >= sheets_->size()) {
      return Error{"the file has no sheet " + std::to_string(position + 1)};
    }
    SheetRead read = read_sheet((*sheets_)[position].sheet);
    groups.insert(groups.end(), std::make_move_iterator(read.practices.begin()),
                  std::make_move_iterator(read.practices.end()));
  }
  return groups;
}

void ImportSession::close(std::int64_t number) {
  if (number == number_) {
    sheets_.reset();
  }
}

}  // namespace quorvel
