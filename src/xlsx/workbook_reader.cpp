/*
 * Turns the bytes of an Excel workbook into JSON, either as one text or sheet by sheet. Both ways
 * go through write_sheets and differ only in the two callbacks they give it. The index is read
 * first, then the shared strings, then the sheets in workbook order with one cell budget for them
 * all. A PartError while reading a sheet becomes that sheet's error text, while a WorkbookError
 * ends the call and is turned into an Error by the public functions.
 */
#include "xlsx/workbook_reader.hpp"

#include <new>
#include <utility>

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

void append_sheet(std::string& out, std::size_t written_before, xlsx::Archive& archive,
                  const WorkbookIndex& index, const xlsx::SheetEntry& sheet,
                  const xlsx::SharedStrings& strings, xlsx::CellBudget& budget) {
  out += "{\"name\":";
  append_json_string(out, sheet.name);
  if (sheet.chart) {
    out += ",\"rows\":[]}";
    return;
  }
  std::string problem = sheet.problem;
  if (problem.empty()) {
    // The name is already written at this point, so cutting back to this length drops half-written
    // rows and leaves an object to which the error can still be added.
    const std::size_t before_rows = out.size();
    try {
      xlsx::SheetContent content =
          xlsx::read_sheet(archive, sheet.part, strings, index.date1904, budget);
      out += ",\"rows\":";
      xlsx::append_rows(out, written_before, content, strings, budget);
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

// Writes each sheet's JSON object: `text_for(position)` is the text to append sheet
// `position` to, and `written_before` the answer's bytes outside it; `written(position)` is
// told when it is complete.
template <typename TextFor, typename Written>
void write_sheets(std::string_view bytes, TextFor text_for, Written written) {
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
  for (std::size_t position = 0; position < index.sheets.size(); ++position) {
    // The pair holds a reference, so `out` is the caller's own string although the binding is made
    // by value.
    auto [out, written_before] = text_for(position);
    append_sheet(out, written_before, archive, index, index.sheets[position], strings, budget);
    // Checked before `written`, so a sheet that passes the limit is not handed over.
    xlsx::check_answer_bytes(written_before + out.size());
    written(position);
  }
}

std::string read_sheets(std::string_view bytes) {
  std::string out = "{\"sheets\":[";
  write_sheets(
      bytes,
      [&out](std::size_t position) -> std::pair<std::string&, std::size_t> {
        if (position > 0) {
          out += ',';
        }
        // `out` already holds everything written so far, so no bytes lie outside it.
        return {out, 0};
      },
      [](std::size_t /*position*/) {});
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

Result<Nothing> read_workbook_sheets(std::string_view bytes,
                                     const std::function<void(std::string_view)>& each) {
  std::string sheet;
  // As many bytes as the answer would have held: its limit applies to the sheets together.
  std::size_t answer_bytes = std::string_view("{\"sheets\":[").size();
  try {
    write_sheets(
        bytes,
        [&](std::size_t /*position*/) -> std::pair<std::string&, std::size_t> {
          sheet.clear();
          return {sheet, answer_bytes};
        },
        [&](std::size_t /*position*/) {
          // The 1 stands for the comma. With sheets of 40 and 50 bytes, the second is checked at
          // 11 + 40 + 1 + 50 = 102 bytes, the length `out` has at that point in read_sheets.
          answer_bytes += sheet.size() + 1;
          each(sheet);
        });
    return Nothing{};
  } catch (const xlsx::WorkbookError& error) {
    return Error{error.what()};
  } catch (const std::bad_alloc&) {
    return Error{"There is not enough memory to read this workbook."};
  }
}

}  // namespace quorvel
