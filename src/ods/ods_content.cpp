#include "ods/ods_content.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "xlsx/date.hpp"
#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"

namespace quorvel::ods {

namespace {

using Kind = Sheet::Cell::Kind;

// A count attribute such as table:number-columns-repeated; 1 when absent or malformed.
std::uint64_t count_of(const char** attributes, std::string_view name) {
  const char* text = xlsx::attribute(attributes, name);
  if (text == nullptr) {
    return 1;
  }
  std::uint64_t count = 0;
  const std::string_view digits(text);
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  return result.ec == std::errc() && count > 0 ? count : 1;
}

std::optional<double> number_of(const char* text) {
  if (text == nullptr) {
    return std::nullopt;
  }
  const std::string_view digits(text);
  double number = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
    return std::nullopt;
  }
  return number;
}

[[noreturn]] void too_many(std::uint64_t limit, const char* what) {
  throw xlsx::PartError("the sheet has more than " + std::to_string(limit) + " " + what +
                        ", more than can be imported at once");
}

}  // namespace

void ContentHandler::start(std::string_view name, const char** attributes) {
  if (cell_depth_ > 0) {
    if (name == "table-cell" || name == "covered-table-cell") {
      ++cell_depth_;
    } else if (name == "annotation") {
      ++annotation_depth_;
    } else if (annotation_depth_ == 0 && text_from_paragraphs_) {
      if (name == "p" || name == "h") {
        if (paragraphs_++ > 0) {
          append_text("\n");
        }
        ++paragraph_depth_;
      } else if (paragraph_depth_ > 0 && name == "s") {
        append_text(std::string(std::min<std::uint64_t>(count_of(attributes, "c"), 1024), ' '));
      } else if (paragraph_depth_ > 0 && name == "tab") {
        append_text("\t");
      } else if (paragraph_depth_ > 0 && name == "line-break") {
        append_text("\n");
      }
    }
    return;
  }
  if (name == "table" && !in_table_) {
    if (++tables_ > xlsx::kMaxSheets) {
      throw xlsx::WorkbookError("The spreadsheet has more than " +
                                std::to_string(xlsx::kMaxSheets) + " sheets.");
    }
    in_table_ = true;
    table_name_.clear();
    if (const char* table_name = xlsx::attribute(attributes, "name")) {
      xlsx::check_text_bytes(std::string_view(table_name).size());
      table_name_ = table_name;
    }
    cells_.clear();
    row_ = 0;
  } else if (in_table_ && name == "table-row") {
    rows_repeated_ = count_of(attributes, "number-rows-repeated");
    row_first_cell_ = cells_.size();
    column_ = 0;
  } else if (in_table_ && (name == "table-cell" || name == "covered-table-cell")) {
    cell_depth_ = 1;
    columns_repeated_ = count_of(attributes, "number-columns-repeated");
    start_cell(name == "table-cell" ? attributes : nullptr);
  }
}

void ContentHandler::start_cell(const char** attributes) {
  cell_.reset();
  text_from_paragraphs_ = false;
  paragraphs_ = 0;
  paragraph_depth_ = 0;
  annotation_depth_ = 0;
  if (attributes == nullptr) {
    return;  // a cell covered by a merged range holds nothing of its own
  }
  if (row_ >= xlsx::kMaxRows) {
    too_many(xlsx::kMaxRows, "rows");
  }
  Cell cell{static_cast<std::uint32_t>(row_), 0, Kind::kText, 0, {}};
  const char* type = xlsx::attribute(attributes, "value-type");
  const std::string_view kind = type != nullptr ? type : "";
  std::optional<double> number;
  if (kind == "float" || kind == "percentage" || kind == "currency") {
    number = number_of(xlsx::attribute(attributes, "value"));
  } else if (kind == "date") {
    const char* date = xlsx::attribute(attributes, "date-value");
    number = date != nullptr ? xlsx::iso_date_serial(date, false) : std::nullopt;
  } else if (kind == "time") {
    const char* time = xlsx::attribute(attributes, "time-value");
    number = time != nullptr ? xlsx::iso_duration_days(time) : std::nullopt;
  } else if (kind == "boolean") {
    const char* truth = xlsx::attribute(attributes, "boolean-value");
    cell.kind = Kind::kTruth;
    cell.number = truth != nullptr && std::string_view(truth) == "true" ? 1 : 0;
    cell_ = std::move(cell);
    return;
  }
  if (number) {
    cell.kind = Kind::kNumber;
    cell.number = *number;
    cell_ = std::move(cell);
    return;
  }
  // Text, and a value of another type that cannot be read: the text the cell shows.
  if (const char* stored = xlsx::attribute(attributes, "string-value");
      stored != nullptr && kind == "string") {
    xlsx::check_text_bytes(std::string_view(stored).size());
    cell.text = stored;
  } else {
    text_from_paragraphs_ = true;
  }
  cell_ = std::move(cell);
}

void ContentHandler::append_text(std::string_view chars) {
  if (cell_) {
    cell_->text += chars;
    xlsx::check_text_bytes(cell_->text.size());
  }
}

void ContentHandler::text(std::string_view chars) {
  if (cell_depth_ == 1 && paragraph_depth_ > 0 && annotation_depth_ == 0 && text_from_paragraphs_) {
    append_text(chars);
  }
}

void ContentHandler::end(std::string_view name) {
  if (cell_depth_ > 0) {
    if (name == "table-cell" || name == "covered-table-cell") {
      if (--cell_depth_ == 0) {
        end_cell();
      }
    } else if (name == "annotation") {
      --annotation_depth_;
    } else if ((name == "p" || name == "h") && paragraph_depth_ > 0 && annotation_depth_ == 0) {
      --paragraph_depth_;
    }
    return;
  }
  if (in_table_ && name == "table-row") {
    end_row();
  } else if (in_table_ && name == "table") {
    in_table_ = false;
    hand_over_table();
  }
}

void ContentHandler::end_cell() {
  const bool holds_value = cell_ && (cell_->kind != Kind::kText || !cell_->text.empty());
  if (holds_value) {
    if (column_ + columns_repeated_ > xlsx::kMaxColumns) {
      too_many(xlsx::kMaxColumns, "columns");
    }
    budget_.take(columns_repeated_);
    for (std::uint64_t copy = 0; copy < columns_repeated_; ++copy) {
      cell_->column = static_cast<std::uint32_t>(column_ + copy);
      cells_.push_back(*cell_);
    }
  }
  column_ += columns_repeated_;
  cell_.reset();
}

void ContentHandler::end_row() {
  const std::size_t row_cells = cells_.size() - row_first_cell_;
  if (row_cells > 0 && rows_repeated_ > 1) {
    if (row_ + rows_repeated_ > xlsx::kMaxRows) {
      too_many(xlsx::kMaxRows, "rows");
    }
    budget_.take(row_cells * (rows_repeated_ - 1));
    for (std::uint64_t copy = 1; copy < rows_repeated_; ++copy) {
      for (std::size_t index = 0; index < row_cells; ++index) {
        Cell cell = cells_[row_first_cell_ + index];
        cell.row = static_cast<std::uint32_t>(row_ + copy);
        cells_.push_back(std::move(cell));
      }
    }
  }
  // Empty rows only move the count on: a sheet's trailing million blank rows cost nothing.
  row_ += rows_repeated_;
  rows_repeated_ = 1;
}

void ContentHandler::hand_over_table() {
  Sheet sheet(table_name_);
  std::uint32_t width = 0;
  for (const Cell& cell : cells_) {
    width = std::max(width, cell.column + 1);
  }
  sheet.set_width(width);
  answer_bytes_ += tables_ > 1 ? 1 : 0;  // the comma before the sheet
  const std::uint32_t rows = cells_.empty() ? 0 : cells_.back().row + 1;
  std::size_t next = 0;
  for (std::uint32_t row = 0; row < rows; ++row) {
    for (; next < cells_.size() && cells_[next].row == row; ++next) {
      const Cell& cell = cells_[next];
      switch (cell.kind) {
        case Kind::kNumber:
          sheet.add_number(cell.column, cell.number);
          break;
        case Kind::kTruth:
          sheet.add_truth(cell.column, cell.number != 0);
          break;
        case Kind::kText:
          sheet.add_text(cell.column, cell.text);
          break;
      }
    }
    sheet.end_row();
    xlsx::check_answer_bytes(answer_bytes_ + sheet.json_bytes());
  }
  sheet.finish();
  answer_bytes_ += sheet.json_bytes();
  cells_.clear();
  cells_.shrink_to_fit();
  each_(std::move(sheet));
}

}  // namespace quorvel::ods
