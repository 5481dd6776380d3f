/*
 * Converts between A1-style names and zero-based positions. Columns are read and written as
 * base-26 numbers whose digits run from 1 to 26, with no zero, and the one-based results are
 * shifted by one at the border. Parsing accepts a reference only if the whole text is used up and
 * the position lies on the grid.
 */
#include "xlsx/cell_ref.hpp"

#include <algorithm>

#include "xlsx/limits.hpp"

namespace quorvel::xlsx {

namespace {

constexpr std::uint32_t kLetters = 26;

}  // namespace

std::optional<CellPosition> parse_cell_reference(std::string_view text) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '$') {
    ++at;
  }
  std::uint32_t column = 0;
  const std::size_t letters_from = at;
  // Four letters are enough to pass the last column, XFD (24 * 676 + 6 * 26 + 4 = 16,384), and too
  // few to overflow.
  for (; at < text.size() && at - letters_from < 4; ++at) {
    char c = text[at];
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
    if (c < 'A' || c > 'Z') {
      break;
    }
    column = column * kLetters + static_cast<std::uint32_t>(c - 'A' + 1);
  }
  if (at == letters_from || column > kMaxColumns) {
    return std::nullopt;
  }
  if (at < text.size() && text[at] == '$') {
    ++at;
  }
  std::uint32_t row = 0;
  const std::size_t digits_from = at;
  // Eight digits fit in 32 bits; a ninth is left unread and fails the end-of-text test below.
  for (; at < text.size() && at - digits_from < 8; ++at) {
    const char c = text[at];
    if (c < '0' || c > '9') {
      break;
    }
    row = row * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (at != text.size() || at == digits_from || row == 0 || row > kMaxRows) {
    return std::nullopt;
  }
  return CellPosition{row - 1, column - 1};
}

std::optional<CellRange> parse_cell_range(std::string_view text) {
  const auto colon = text.find(':');
  // Without a colon, `substr` up to `npos` takes the whole text.
  const auto first = parse_cell_reference(text.substr(0, colon));
  if (!first) {
    return std::nullopt;
  }
  if (colon == std::string_view::npos) {
    return CellRange{*first, *first};
  }
  const auto last = parse_cell_reference(text.substr(colon + 1));
  if (!last) {
    return std::nullopt;
  }
  // Sorting rows and columns separately turns "C5:A9" into A5 to C9.
  return CellRange{{std::min(first->row, last->row), std::min(first->column, last->column)},
                   {std::max(first->row, last->row), std::max(first->column, last->column)}};
}

std::string cell_name(CellPosition position) {
  std::string letters;
  // Taking one off before dividing makes up for the missing zero digit: zero-based 27 starts as
  // 28, gives B, then 1 gives A, so "AB".
  for (std::uint32_t column = position.column + 1; column > 0; column = (column - 1) / kLetters) {
    letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % kLetters));
  }
  return letters + std::to_string(position.row + 1);
}

}  // namespace quorvel::xlsx
