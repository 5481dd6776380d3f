#include "workbook_cells.hpp"

#include <xlsxwriter.h>

#include <fstream>
#include <stdexcept>

#include "json/json_string.hpp"
#include "xlsx/workbook_reader.hpp"

namespace quorvel::bench {

WorkbookCells cells_of_workbook(std::string_view bytes) {
  WorkbookCells cells;
  const Result<Nothing> read = read_workbook_sheets(bytes, [&](const Sheet& sheet) {
    WorkbookCells::Sheet& out = cells.sheets.emplace_back();
    out.name = sheet.name();
    for (std::size_t row = 0; row < sheet.row_count(); ++row) {
      for (const Sheet::Cell& cell : sheet.row(row)) {
        if (cell.kind != Sheet::Cell::Kind::kText) {
          throw std::runtime_error("the exported workbook holds a cell that is not text");
        }
        out.cells.push_back(
            {static_cast<std::uint32_t>(row), cell.column, std::string(sheet.text(cell))});
      }
    }
  });
  if (!read) throw std::runtime_error(read.error().message);
  return cells;
}

void write_cells_with_libxlsxwriter(const WorkbookCells& cells,
                                    const std::filesystem::path& target) {
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(target.c_str(), &options);
  if (workbook == nullptr) throw std::runtime_error("the floor's workbook could not be started");
  for (const WorkbookCells::Sheet& sheet : cells.sheets) {
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
    for (const WorkbookCells::Cell& cell : sheet.cells) {
      worksheet_write_string(worksheet, cell.row, cell.column, cell.text.c_str(), nullptr);
    }
  }
  if (workbook_close(workbook) != LXW_NO_ERROR) {
    throw std::runtime_error("the floor's workbook could not be written");
  }
}

void write_cells_json(const WorkbookCells& cells, const std::filesystem::path& target) {
  std::string json = "{\"sheets\":[";
  for (std::size_t index = 0; index < cells.sheets.size(); ++index) {
    const WorkbookCells::Sheet& sheet = cells.sheets[index];
    json += index > 0 ? ",{\"name\":" : "{\"name\":";
    append_json_string(json, sheet.name);
    json += ",\"cells\":[";
    for (std::size_t at = 0; at < sheet.cells.size(); ++at) {
      const WorkbookCells::Cell& cell = sheet.cells[at];
      if (at > 0) json += ',';
      json += '[' + std::to_string(cell.row) + ',' + std::to_string(cell.column) + ',';
      append_json_string(json, cell.text);
      json += ']';
    }
    json += "]}";
  }
  json += "]}";
  std::ofstream(target, std::ios::binary) << json;
}

}  // namespace quorvel::bench
