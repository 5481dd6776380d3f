#include "xlsx/workbook_reader.hpp"

#include <new>

#include "json/json_string.hpp"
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

void append_sheet(std::string& out, xlsx::Archive& archive, const WorkbookIndex& index,
                  const xlsx::SheetEntry& sheet, const xlsx::SharedStrings& strings,
                  xlsx::CellBudget& budget) {
  out += "{\"name\":";
  append_json_string(out, sheet.name);
  if (sheet.chart) {
    out += ",\"rows\":[]}";
    return;
  }
  std::string problem = sheet.problem;
  if (problem.empty()) {
    const std::size_t before_rows = out.size();
    try {
      xlsx::SheetContent content =
          xlsx::read_sheet(archive, sheet.part, strings, index.date1904, budget);
      out += ",\"rows\":";
      xlsx::append_rows(out, content, strings, budget);
      out += '}';
      return;
    } catch (const xlsx::PartError& error) {
      out.resize(before_rows);
      problem = error.what();
    }
  }
  out += ",\"error\":";
  append_json_string(out, problem);
  out += '}';
}

std::string read_sheets(std::string_view bytes) {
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
  std::string out = "{\"sheets\":[";
  for (const xlsx::SheetEntry& sheet : index.sheets) {
    if (&sheet != &index.sheets.front()) {
      out += ',';
    }
    append_sheet(out, archive, index, sheet, strings, budget);
    xlsx::check_answer_bytes(out.size());
  }
  out += "]}";
  return out;
}

}  // namespace

Result<std::string> read_workbook(std::string_view bytes) {
  try {
    return read_sheets(bytes);
  } catch (const xlsx::WorkbookError& error) {
    return Error{error.what()};
  } catch (const std::bad_alloc&) {
    return Error{"There is not enough memory to read this workbook."};
  }
}

}  // namespace quorvel
