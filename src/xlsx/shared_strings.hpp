#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "xlsx/archive.hpp"
#include "xlsx/text_arena.hpp"

namespace quorvel::xlsx {

// The workbook's table of shared strings. When the part is missing or damaged the failure is
// kept, so that only the sheets that use the table fail.
struct SharedStrings {
  TextArena texts;
  std::optional<std::string> failure;
};

// Rich-text runs are joined; phonetic guides are left out. Throws WorkbookError when a limit
// is passed.
[[nodiscard]] SharedStrings read_shared_strings(Archive& archive,
                                                const std::optional<std::string>& part);

}  // namespace quorvel::xlsx
