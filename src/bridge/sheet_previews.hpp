#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "result/result.hpp"
#include "sheet_import/sheet_reading.hpp"

namespace quorvel {

// The sheets of the file the import dialog shows, read once and kept by the back end so that
// the page is handed only what it shows: each sheet's counts, then one sheet's practices when
// its list is opened, and finally the import's arguments. One preview is kept at a time; each
// has its own number, so that a page still holding an older one is told it is gone instead of
// being answered from another file.
class SheetPreviews {
 public:
  // Keeps `sheets` in place of the preview before; the answer the dialog is given:
  // {"preview":N,"sheets":[{"name":…,"selected":…,"practices":…,"contacts":…} |
  // {"name":…,"selected":false,"practices":0,"contacts":0,"error":"…"}]}.
  std::string keep(std::vector<SheetRead> sheets);

  // The sheets of preview `number`, or the error for the user when it is no longer kept.
  [[nodiscard]] Result<std::shared_ptr<const std::vector<SheetRead>>> find(
      std::int64_t number) const;

  // Lets go of preview `number` (the dialog closed); another number is left alone.
  void close(std::int64_t number);

 private:
  std::int64_t number_ = 0;
  std::shared_ptr<const std::vector<SheetRead>> sheets_;
};

}  // namespace quorvel
