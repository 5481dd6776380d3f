#include "bridge/sheet_previews.hpp"

#include <utility>

#include "json/json_number.hpp"
#include "json/json_string.hpp"

namespace quorvel {

namespace {

void append_entry(std::string& out, const SheetRead& sheet) {
  out += "{\"name\":";
  append_json_string(out, sheet.name);
  out += ",\"selected\":";
  out += sheet.selected ? "true" : "false";
  out += ",\"practices\":";
  append_json_number(out, static_cast<std::int64_t>(sheet.practices.size()));
  out += ",\"contacts\":";
  append_json_number(out, static_cast<std::int64_t>(contact_count(sheet.practices)));
  if (sheet.error) {
    out += ",\"error\":";
    append_json_string(out, *sheet.error);
  }
  out += '}';
}

}  // namespace

std::string SheetPreviews::keep(std::vector<SheetRead> sheets) {
  ++number_;
  sheets_ = std::make_shared<const std::vector<SheetRead>>(std::move(sheets));
  std::string out = "{\"preview\":";
  append_json_number(out, number_);
  out += ",\"sheets\":[";
  for (const SheetRead& sheet : *sheets_) {
    if (out.back() == '}') {
      out += ',';
    }
    append_entry(out, sheet);
  }
  out += "]}";
  return out;
}

Result<std::shared_ptr<const std::vector<SheetRead>>> SheetPreviews::find(
    std::int64_t number) const {
  if (sheets_ == nullptr || number != number_) {
    return Error{"The file's sheets were lost. Choose the file again."};
  }
  return sheets_;
}

void SheetPreviews::close(std::int64_t number) {
  if (number == number_) {
    sheets_.reset();
  }
}

}  // namespace quorvel
