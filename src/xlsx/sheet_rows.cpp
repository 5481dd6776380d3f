#include "xlsx/sheet_rows.hpp"

#include <algorithm>

#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"

namespace quorvel::xlsx {

namespace {

bool before(const StoredCell& a, const StoredCell& b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// The range to give out: from the declared (or stored) top-left, widened to any value before
// it, to the last row and the last column that hold a value.
CellRange range_to_give(const SheetContent& content) {
  CellRange values{{content.cells.front().row, content.cells.front().column},
                   {content.cells.front().row, content.cells.front().column}};
  for (const StoredCell& cell : content.cells) {
    values.first = {std::min(values.first.row, cell.row),
                    std::min<std::uint32_t>(values.first.column, cell.column)};
    values.last = {std::max(values.last.row, cell.row),
                   std::max<std::uint32_t>(values.last.column, cell.column)};
  }
  const CellPosition declared =
      content.dimension ? content.dimension->first : content.extent.value_or(values).first;
  return {
      {std::min(declared.row, values.first.row), std::min(declared.column, values.first.column)},
      values.last};
}

// The fewest bytes the range can take in the answer: every blank position is "null" and
// every value at least one character, each followed by a comma or a closing bracket.
std::uint64_t least_answer_bytes(const CellRange& range, std::uint64_t stored_cells) {
  const std::uint64_t rows = range.last.row - range.first.row + 1ULL;
  const std::uint64_t columns = range.last.column - range.first.column + 1ULL;
  const std::uint64_t positions = rows * columns;
  const std::uint64_t values = std::min(stored_cells, positions);
  return 5 * positions - 3 * values + 2 * rows + 1;
}

void add_value(Sheet& sheet, std::size_t column, const StoredCell& cell,
               const SharedStrings& strings, const TextArena& texts) {
  switch (cell.kind) {
    case CellKind::kNumber:
      sheet.add_number(column, cell.number);
      return;
    case CellKind::kBoolean:
      sheet.add_truth(column, cell.boolean);
      return;
    case CellKind::kSharedString:
      sheet.add_text(column, strings.texts.at(cell.text));
      return;
    case CellKind::kText:
      sheet.add_text(column, texts.at(cell.text));
      return;
  }
}

}  // namespace

void fill_rows(Sheet& sheet, std::size_t written_before, SheetContent& content,
               const SharedStrings& strings, CellBudget& budget) {
  if (content.cells.empty()) {
    return;
  }
  const CellRange range = range_to_give(content);
  if (written_before + sheet.json_bytes() + least_answer_bytes(range, content.cells.size()) >
      kMaxAnswerBytes) {
    throw PartError("the sheet's cells reach from " + cell_name(range.first) + " to " +
                    cell_name(range.last) + ", which would bring the workbook to more than " +
                    std::to_string(kMaxAnswerBytes >> 20) +
                    " MiB of text, more than can be imported at once");
  }
  budget.take(content.cells.size());
  if (!content.in_order) {
    std::stable_sort(content.cells.begin(), content.cells.end(), before);
  }

  sheet.set_width(range.last.column - range.first.column + 1U);
  auto next = content.cells.begin();
  const auto end = content.cells.end();
  for (std::uint32_t row = range.first.row; row <= range.last.row; ++row) {
    for (; next != end && next->row == row; ++next) {
      // A cell stored twice: the later one counts, as when the file is opened.
      if (next + 1 != end && next[1].row == row && next[1].column == next->column) {
        continue;
      }
      add_value(sheet, next->column - range.first.column, *next, strings, content.texts);
      check_answer_bytes(written_before + sheet.json_bytes());
    }
    sheet.end_row();
    check_answer_bytes(written_before + sheet.json_bytes());
  }
}

}  // namespace quorvel::xlsx
