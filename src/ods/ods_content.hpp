#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheets/sheet.hpp"
#include "sheets/sheet_json.hpp"
#include "xlsx/cell_budget.hpp"
#include "xlsx/xml.hpp"

namespace quorvel::ods {

// Reads content.xml as it streams by and hands over each table, once it has ended, as a
// sheet. Empty rows and cells, however often repeated, take no room until a value follows.
class ContentHandler : public xlsx::XmlHandler {
 public:
  ContentHandler(std::function<void(Sheet)> each, xlsx::CellBudget& budget)
      : each_(std::move(each)), budget_(budget) {}

  void start(std::string_view name, const char** attributes) override;
  void end(std::string_view name) override;
  void text(std::string_view chars) override;

 private:
  struct Cell {
    std::uint32_t row;
    std::uint32_t column;
    Sheet::Cell::Kind kind;
    double number;
    std::string text;
  };

  void start_cell(const char** attributes);
  void end_cell();
  void end_row();
  void hand_over_table();
  void append_text(std::string_view chars);

  std::function<void(Sheet)> each_;
  xlsx::CellBudget& budget_;
  std::size_t answer_bytes_ = kSheetsAnswerStart.size();
  std::size_t tables_ = 0;

  bool in_table_ = false;
  std::string table_name_;
  std::vector<Cell> cells_;  // the table's values so far, in row and column order
  std::uint64_t row_ = 0;
  std::uint64_t rows_repeated_ = 1;
  std::size_t row_first_cell_ = 0;

  int cell_depth_ = 0;  // above 0 inside a cell: a table inside a cell is the cell's content
  std::uint64_t column_ = 0;
  std::uint64_t columns_repeated_ = 1;
  std::optional<Cell> cell_;  // the cell being read, when it holds a value
  bool text_from_paragraphs_ = false;
  int paragraphs_ = 0;  // text:p elements of the cell so far
  int paragraph_depth_ = 0;
  int annotation_depth_ = 0;
};

}  // namespace quorvel::ods
