#pragma once

#include <cstddef>

namespace quorvel {

// What an export wrote: the contacts, and how many of their values were too long for the
// file's format and went out cut at its limit (a workbook cell holds 32,767 characters).
struct ExportSummary {
  std::size_t count = 0;
  std::size_t cut = 0;
};

}  // namespace quorvel
