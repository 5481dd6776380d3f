/*
 * Keeps a file's sheets between the dialog's calls. PreviewBuilder reduces each sheet's JSON
 * object to counts and keeps the object itself; SheetPreviews::keep stores the list under a new
 * number and writes the answer. Later calls pass that number to find, and practices_of parses the
 * asked sheets again.
 */
#include "bridge/sheet_previews.hpp"

#include <utility>

#include "json/json_number.hpp"
#include "json/json_string.hpp"

namespace quorvel {

namespace {

void append_entry(std::string& out, const PreviewedSheet& sheet) {
  out += "{\"name\":";
  append_json_string(out, sheet.name);
  out += ",\"selected\":";
  out += sheet.selected ? "true" : "false";
  out += ",\"practices\":";
  append_json_number(out, static_cast<std::int64_t>(sheet.practices));
  out += ",\"contacts\":";
  append_json_number(out, static_cast<std::int64_t>(sheet.contacts));
  if (sheet.error) {
    out += ",\"error\":";
    append_json_string(out, *sheet.error);
  }
  out += '}';
}

}  // namespace

Result<Nothing> PreviewBuilder::add(std::string sheet_object) {
  Result<SheetRead> read = reader_.read(sheet_object);
  if (!read) {
    return std::move(read).error();
  }
  sheets_.push_back({std::move(read->name), read->selected, read->practices.size(),
                     contact_count(read->practices), std::move(read->error),
                     std::move(sheet_object)});
  return Nothing{};
}

Result<std::vector<PracticeWithContacts>> practices_of(const std::vector<PreviewedSheet>& sheets,
                                                       const std::vector<std::size_t>& positions) {
  // One slot for each kept sheet, so a position means the same in both lists; unread slots stay
  // empty.
  std::vector<SheetRead> asked(sheets.size());
  std::vector<bool> read_again(sheets.size(), false);
  SheetObjectReader reader;
  for (const std::size_t position : positions) {
    // Positions {2, 0, 2} parse sheets 2 and 0 once each. A position past the end is skipped here
    // but still reaches the final call.
    if (position >= sheets.size() || read_again[position]) {
      continue;
    }
    read_again[position] = true;
    Result<SheetRead> read = reader.read(sheets[position].object_json);
    if (!read) {
      return std::move(read).error();
    }
    asked[position] = std::move(*read);
  }
  return practices_of(asked, positions);
}

std::string SheetPreviews::keep(std::vector<PreviewedSheet> sheets) {
  ++number_;
  sheets_ = std::make_shared<const std::vector<PreviewedSheet>>(std::move(sheets));
  std::string out = "{\"preview\":";
  append_json_number(out, number_);
  out += ",\"sheets\":[";
  for (const PreviewedSheet& sheet : *sheets_) {
    // Each entry ends in '}', but before the first one the text ends in '['.
    if (out.back() == '}') {
      out += ',';
    }
    append_entry(out, sheet);
  }
  out += "]}";
  return out;
}

Result<std::shared_ptr<const std::vector<PreviewedSheet>>> SheetPreviews::find(
    std::int64_t number) const {
  if (sheets_ == nullptr || number != number_) {
    return Error{"The file's sheets were lost. Choose the file again."};
  }
  // The caller shares ownership, so a later keep or close doesn't free sheets still in use.
  return sheets_;
}

void SheetPreviews::close(std::int64_t number) {
  if (number == number_) {
    sheets_.reset();
  }
}

}  // namespace quorvel
