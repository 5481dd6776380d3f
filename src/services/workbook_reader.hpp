#pragma once

#include <string>
#include <string_view>

namespace quorvel {

// `ok`: `text` is the JSON
// {"sheets":[{"name":…,"rows":[[cell,…],…]} | {"name":…,"error":"…"}]};
// otherwise `text` is the one error for the whole call (the file is not a workbook,
// or a limit was passed).
struct WorkbookReadResult {
  bool ok = false;
  std::string text;
};

WorkbookReadResult read_workbook(std::string_view bytes);

}  // namespace quorvel
