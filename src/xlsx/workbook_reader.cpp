#include "xlsx/workbook_reader.hpp"

#include <new>
#include <utility>

#include "sheets/sheet_json.hpp"
#include "xlsx/archive.hpp"
#include "xlsx/cell_budget.hpp"
#include "xlsx/errors.hpp"
#include "xlsx/shared_strings.hpp"
#include "xlsx/sheet.hpp"
#include "xlsx/sheet_rows.hpp"
#include "xlsx/workbook.hpp"

namespace quorvel {

namespace {

using xlsx::WorkbookIndex;

// `written_before`: the answer's bytes before this sheet, which its limit counts too.
Sheet read_one_sheet(std::size_t written_before, xlsx::Archive& archive, const WorkbookIndex& index,
                     const xlsx::SheetEntry& entry, const xlsx::SharedStrings& strings,
                     xlsx::CellBudget& budget) {
  if (entry.chart) {
    Sheet sheet(entry.name);
    sheet.finish();
    return sheet;
  }
  std::string problem = entry.problem;
  if (problem.empty()) {
    try {
      xlsx::SheetContent content =
          xlsx::read_sheet(archive, entry.part, strings, index.date1904, budget);
      Sheet sheet(entry.name);
      xlsx::fill_rows(sheet, written_before, content, strings, budget);
      sheet.finish();
      return sheet;
    } catch (const xlsx::PartError& error) {
      problem = error.what();
    }
  }
  return Sheet::unreadable(entry.name, std::move(problem));
}

void read_sheets(std::string_view bytes, const std::function<void(Sheet)>& each) {
  xlsx::Archive archive(bytes);
  WorkbookIndex index;
  try {
    index = xlsx::read_workbook_index(archive);
  } catch (const xlsx::PartError& error) {
    throw xlsx::WorkbookError(std::string("The file is not a readable Excel workbook: ") +
                              error.what() + ".");
  }
  const xlsx::SharedStrings strings = xlsx::read_shared_strings(archive, index.shared_strings_part);
  xlsx::CellBudget budget;
  // As many bytes as the readers' answer holds: its limit applies to the sheets together.
  std::size_t answer_bytes = kSheetsAnswerStart.size();
  for (std::size_t position = 0; position < index.sheets.size(); ++position) {
    answer_bytes += position > 0 ? 1 : 0;  // the comma before the sheet
    Sheet sheet =
        read_one_sheet(answer_bytes, archive, index, index.sheets[position], strings, budget);
    answer_bytes += sheet.json_bytes();
    xlsx::check_answer_bytes(answer_bytes);
    each(std::move(sheet));
  }
}

}  // namespace

Result<Nothing> read_workbook_sheets(std::string_view bytes,
                                     const std::function<void(Sheet)>& each) {
  try {
    read_sheets(bytes, each);
    return Nothing{};
  } catch (const xlsx::WorkbookError& error) {
    return Error{error.what()};
  } catch (const std::bad_alloc&) {
    return Error{"There is not enough memory to read this workbook."};
  }
}

Result<std::string> read_workbook(std::string_view bytes) {
  std::string out(kSheetsAnswerStart);
  Result<Nothing> read = read_workbook_sheets(bytes, [&out](const Sheet& sheet) {
    if (out.size() > kSheetsAnswerStart.size()) {
      out += ',';
    }
    append_json(out, sheet);
  });
  if (!read) {
    return std::move(read).error();
  }
  out += kSheetsAnswerEnd;
  return out;
}

}  // namespace quorvel
