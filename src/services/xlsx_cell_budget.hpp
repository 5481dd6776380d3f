#pragma once

#include <cstdint>
#include <string>

#include "services/xlsx_errors.hpp"
#include "services/xlsx_limits.hpp"

namespace quorvel::xlsx {

// Counts the cells a read hands out, over all sheets, against kMaxCells.
class CellBudget {
 public:
  [[nodiscard]] std::uint64_t remaining() const { return kMaxCells - used_; }

  void take(std::uint64_t cells) {
    if (cells > remaining()) {
      exceeded();
    }
    used_ += cells;
  }

  [[noreturn]] static void exceeded() {
    throw WorkbookError("The workbook has more than " + std::to_string(kMaxCells) +
                        " cells; that is more than can be imported at once.");
  }

 private:
  std::uint64_t used_ = 0;
};

}  // namespace quorvel::xlsx
