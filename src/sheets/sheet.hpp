#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel {

// One sheet of a chosen file as both file readers (workbook, CSV) hand it over: its name, and
// its rows of cells, every cell of the sheet in one arena. Empty positions take no room: a
// row keeps only the cells that hold a value, each eight bytes, with the texts in one buffer
// and the numbers in another. Every row is `width()` positions wide.
class Sheet {
 public:
  struct Cell {
    enum class Kind : std::uint8_t { kNumber, kText, kTruth };
    std::uint32_t value;  // kNumber: its place among the numbers; kText: its offset; kTruth: 0/1
    std::uint16_t column;
    Kind kind;
  };

  explicit Sheet(std::string sheet_name = {});

  // A sheet the reader could not read: its name and why; it has no rows.
  static Sheet unreadable(std::string sheet_name, std::string why);

  // Building, one row at a time, each row's cells in column order; `column` < width().
  void set_width(std::size_t columns);
  void add_number(std::size_t column, double value);
  void add_text(std::size_t column, std::string_view text);
  void add_truth(std::size_t column, bool value);
  // Closes the row whose cells were added since the last one closed.
  void end_row();
  // Lets go of the room the building reserved beyond what the sheet holds.
  void finish();

  // The bytes of the sheet's JSON object as the readers' answer writes it (sheet_json.hpp),
  // the rows built so far included: the readers' limits are on the answer's size.
  [[nodiscard]] std::size_t json_bytes() const { return json_bytes_ + open_row_bytes_; }

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const std::optional<std::string>& error() const { return error_; }
  [[nodiscard]] std::size_t width() const { return width_; }
  [[nodiscard]] std::size_t row_count() const { return row_ends_.size(); }
  // The cells that hold a value in row `index` (from 0), in column order.
  [[nodiscard]] std::span<const Cell> row(std::size_t index) const;

  [[nodiscard]] double number(const Cell& cell) const { return numbers_[cell.value]; }
  [[nodiscard]] std::string_view text(const Cell& cell) const;
  [[nodiscard]] static bool truth(const Cell& cell) { return cell.value != 0; }

 private:
  void add_cell(std::size_t column, Cell::Kind kind, std::uint32_t value, std::size_t json_size);

  std::string name_;
  std::optional<std::string> error_;
  std::size_t width_ = 0;
  std::vector<Cell> cells_;
  std::vector<std::uint32_t> row_ends_;  // one past each row's last cell
  std::vector<double> numbers_;
  std::string texts_;  // each text: its length (7 bits a byte, low first), then its bytes
  std::size_t json_bytes_ = 0;
  std::size_t open_row_bytes_ = 0;
  std::size_t open_row_positions_ = 0;
};

}  // namespace quorvel
