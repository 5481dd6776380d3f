#pragma once

#include <cstdint>
#include <string>

#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"

namespace quorvel::xlsx {

// Counts the cells a read hands out, over all sheets, against kMaxCells. The sheet that would
// pass the limit fails alone and takes nothing, so one stray far-off value in one sheet does
// not cost the others.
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
    throw PartError("the sheet would bring the workbook to more than " + std::to_string(kMaxCells) +
                    " cells, more than can be imported at once");
  }

 private:
  std::uint64_t used_ = 0;
};

}  // namespace quorvel::xlsx
