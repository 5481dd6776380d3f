#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "import/file_preview.hpp"
#include "import/sheet_mapping.hpp"
#include "records/practice_with_contacts.hpp"
#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// One sheet of a previewed file as the session keeps it: the sheet as the reader handed it
// over, and what the dialog is shown of it. Its practices are read again from the sheet when
// they are asked for: as records they would take several times the room.
struct PreviewedSheet {
  Sheet sheet;
  bool selected = false;
  std::size_t practices = 0;
  std::size_t contacts = 0;
};

// Reads the sheet into practices to count them; the practices are let go.
PreviewedSheet previewed(Sheet sheet);

// The import dialog's file, read once and kept by the back end so that the page is handed
// only what it shows: each sheet's counts, one sheet's practices when its list is opened; the
// import itself reads the kept sheets again. One preview is kept at a time; each has its own
// number, so that a page still holding an older one is told it is gone instead of being
// answered from another file.
class ImportSession {
 public:
  // Keeps `sheets` in place of the preview before; answers what the dialog is shown of them.
  FilePreview keep(std::vector<PreviewedSheet> sheets);

  // The practice groups of preview `number`'s sheets at `positions`, in that order and in row
  // order; a position past the last sheet is an error, and so is a preview no longer kept.
  [[nodiscard]] Result<std::vector<PracticeWithContacts>> practices(
      std::int64_t number, const std::vector<std::size_t>& positions) const;

  // The sheet at `position` of preview `number`; an error as practices() gives it.
  [[nodiscard]] Result<const Sheet*> sheet(std::int64_t number, std::size_t position) const;

  // The mapping the sheet at `position` is read by from now on, in place of its layout or its
  // guesses; answers what the dialog is shown of the sheet read by it.
  Result<PreviewSheetEntry> map(std::int64_t number, std::size_t position, SheetMapping mapping);

  // The mapping chosen for the sheet at `position`, if one was.
  [[nodiscard]] const std::optional<SheetMapping>& mapping(std::size_t position) const {
    return mappings_.at(position);
  }

  // Lets go of preview `number` (the dialog closed); another number is left alone.
  void close(std::int64_t number);

 private:
  std::int64_t number_ = 0;
  std::unique_ptr<const std::vector<PreviewedSheet>> sheets_;
  std::vector<std::optional<SheetMapping>> mappings_;  // one per sheet
};

}  // namespace quorvel
