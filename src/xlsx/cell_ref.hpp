#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::xlsx {

// Zero-based position on the sheet grid: A1 is row 0, column 0.
struct CellPosition {
  std::uint32_t row = 0;
  std::uint32_t column = 0;
};

struct CellRange {
  CellPosition first;  // top-left
  CellPosition last;   // bottom-right
};

// "B12" (absolute markers such as "$B$12" are accepted); nothing when it is not a reference
// inside the grid.
[[nodiscard]] std::optional<CellPosition> parse_cell_reference(std::string_view text);
// "A1:N40" or a single cell "A1"; the corners may be given in any order.
[[nodiscard]] std::optional<CellRange> parse_cell_range(std::string_view text);
// The A1 name of a position, for messages.
[[nodiscard]] std::string cell_name(CellPosition position);

}  // namespace quorvel::xlsx
