#include "sheets/sheet.hpp"

#include <limits>
#include <stdexcept>

#include "sheets/sheet_json.hpp"

namespace quorvel {

namespace {

constexpr std::size_t kNullBytes = 4;

std::uint32_t fitted(std::size_t value) {
  // The readers' limits keep a sheet far below this: a file of at most 256 MiB.
  if (value > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("the sheet is too large to keep");
  }
  return static_cast<std::uint32_t>(value);
}

}  // namespace

Sheet::Sheet(std::string sheet_name)
    : name_(std::move(sheet_name)), json_bytes_(json_head_bytes(name_)) {}

Sheet Sheet::unreadable(std::string sheet_name, std::string why) {
  Sheet sheet(std::move(sheet_name));
  // {"name":…,"error":…}: ,"error": is one byte longer than the head's ,"rows":, then "}".
  sheet.json_bytes_ += 1 + json_text_bytes(why) + 1;
  sheet.error_ = std::move(why);
  return sheet;
}

void Sheet::set_width(std::size_t columns) { width_ = columns; }

void Sheet::add_cell(std::size_t column, Cell::Kind kind, std::uint32_t value,
                     std::size_t json_size) {
  // Both readers stop at 16,384 columns.
  if (column > std::numeric_limits<std::uint16_t>::max()) {
    throw std::length_error("the sheet is too wide to keep");
  }
  if (open_row_bytes_ == 0) {
    open_row_bytes_ = 2;  // the row's '[' after the sheet's '[' or the comma before it
  }
  // The empty positions before this one, each null and a comma.
  for (; open_row_positions_ < column; ++open_row_positions_) {
    open_row_bytes_ += kNullBytes + (open_row_positions_ > 0 ? 1 : 0);
  }
  open_row_bytes_ += json_size + (column > 0 ? 1 : 0);
  open_row_positions_ = column + 1;
  cells_.push_back({value, static_cast<std::uint16_t>(column), kind});
}

void Sheet::add_number(std::size_t column, double value) {
  add_cell(column, Cell::Kind::kNumber, fitted(numbers_.size()), json_number_bytes(value));
  numbers_.push_back(value);
}

void Sheet::add_text(std::size_t column, std::string_view text) {
  add_cell(column, Cell::Kind::kText, fitted(texts_.size()), json_text_bytes(text));
  std::size_t length = text.size();
  do {
    const auto low = static_cast<unsigned char>(length & 0x7FU);
    length >>= 7U;
    texts_.push_back(static_cast<char>(length > 0 ? (low | 0x80U) : low));
  } while (length > 0);
  texts_.append(text);
}

void Sheet::add_truth(std::size_t column, bool value) {
  add_cell(column, Cell::Kind::kTruth, value ? 1 : 0, value ? 4 : 5);
}

void Sheet::end_row() {
  if (open_row_bytes_ == 0) {
    open_row_bytes_ = 2;
  }
  for (; open_row_positions_ < width_; ++open_row_positions_) {
    open_row_bytes_ += kNullBytes + (open_row_positions_ > 0 ? 1 : 0);
  }
  json_bytes_ += open_row_bytes_ + 1;  // and its ']'
  open_row_bytes_ = 0;
  open_row_positions_ = 0;
  row_ends_.push_back(fitted(cells_.size()));
}

void Sheet::finish() {
  json_bytes_ += (row_ends_.empty() ? 2 : 1) + 1;  // "[]" or the last row's "]", then "}"
  cells_.shrink_to_fit();
  row_ends_.shrink_to_fit();
  numbers_.shrink_to_fit();
  texts_.shrink_to_fit();
}

std::span<const Sheet::Cell> Sheet::row(std::size_t index) const {
  const std::size_t begin = index == 0 ? 0 : row_ends_[index - 1];
  return std::span<const Cell>(cells_).subspan(begin, row_ends_[index] - begin);
}

std::string_view Sheet::text(const Cell& cell) const {
  std::size_t at = cell.value;
  std::size_t length = 0;
  unsigned shift = 0;
  for (;;) {
    const auto byte = static_cast<unsigned char>(texts_[at++]);
    length |= static_cast<std::size_t>(byte & 0x7FU) << shift;
    if ((byte & 0x80U) == 0) {
      break;
    }
    shift += 7;
  }
  return std::string_view(texts_).substr(at, length);
}

}  // namespace quorvel
