#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "result/result.hpp"
#include "sheet_import/sheet_reading.hpp"

namespace quorvel {

// The sheets of the file the import dialog shows, read once and kept by the back end so that
// the page is handed only what it shows: each sheet's counts, then one sheet's practices when
// its list is opened, and finally the import's arguments. One preview is kept at a time; each
// has its own number, so that a page still holding an older one is told it is gone instead of
// being answered from another file.
// One sheet as kept: what the dialog is shown of it, and the reader's JSON object of it, from
// which its practices are read again when they are asked for. As records they would take
// several times the room, and building them all at once took longer than reading the file.
struct PreviewedSheet {
  std::string name;
  bool selected = false;
  std::size_t practices = 0;
  std::size_t contacts = 0;
  std::optional<std::string> error;
  std::string object_json;
};

// Reads the sheets of a file one at a time, as the reader hands over each sheet's JSON
// object, into what a preview keeps; the records of one sheet are let go before the next.
class PreviewBuilder {
 public:
  // The error is for an object that is no sheet.
  Result<Nothing> add(std::string sheet_object);
  [[nodiscard]] std::vector<PreviewedSheet> take() { return std::move(sheets_); }

 private:
  SheetObjectReader reader_;
  std::vector<PreviewedSheet> sheets_;
};

// The practice groups of the kept sheets at `positions`, in that order and in row order,
// read again from their JSON objects; a position past the last sheet is an error.
Result<std::vector<PracticeWithContacts>> practices_of(const std::vector<PreviewedSheet>& sheets,
                                                       const std::vector<std::size_t>& positions);

class SheetPreviews {
 public:
  // Keeps `sheets` in place of the preview before; the answer the dialog is given:
  // {"preview":N,"sheets":[{"name":…,"selected":…,"practices":…,"contacts":…} |
  // {"name":…,"selected":false,"practices":0,"contacts":0,"error":"…"}]}.
  std::string keep(std::vector<PreviewedSheet> sheets);

  // The sheets of preview `number`, or the error for the user when it is no longer kept.
  [[nodiscard]] Result<std::shared_ptr<const std::vector<PreviewedSheet>>> find(
      std::int64_t number) const;

  // Lets go of preview `number` (the dialog closed); another number is left alone.
  void close(std::int64_t number);

 private:
  std::int64_t number_ = 0;
  std::shared_ptr<const std::vector<PreviewedSheet>> sheets_;
};

}  // namespace quorvel
