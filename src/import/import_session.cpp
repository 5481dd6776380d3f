#include "import/import_session.hpp"

#include <utility>

#include "json/json_number.hpp"
#include "json/json_string.hpp"
#include "sheet_import/sheet_reading.hpp"

namespace quorvel {

namespace {

void append_entry(std::string& out, const PreviewedSheet& entry) {
  out += "{\"name\":";
  append_json_string(out, entry.sheet.name());
  out += ",\"selected\":";
  out += entry.selected ? "true" : "false";
  out += ",\"practices\":";
  append_json_number(out, static_cast<std::int64_t>(entry.practices));
  out += ",\"contacts\":";
  append_json_number(out, static_cast<std::int64_t>(entry.contacts));
  if (entry.sheet.error()) {
    out += ",\"error\":";
    append_json_string(out, *entry.sheet.error());
  }
  out += '}';
}

}  // namespace

PreviewedSheet previewed(Sheet sheet) {
  const SheetRead read = read_sheet(sheet);
  return {std::move(sheet), read.selected, read.practices.size(), contact_count(read.practices)};
}

JsonText ImportSession::keep(std::vector<PreviewedSheet> sheets) {
  ++number_;
  sheets_ = std::make_unique<const std::vector<PreviewedSheet>>(std::move(sheets));
  std::string out = "{\"preview\":";
  append_json_number(out, number_);
  out += ",\"sheets\":[";
  for (const PreviewedSheet& entry : *sheets_) {
    if (out.back() == '}') {
      out += ',';
    }
    append_entry(out, entry);
  }
  out += "]}";
  return {std::move(out)};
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
