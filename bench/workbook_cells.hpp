#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::bench {

// The text cells of a workbook and nothing else: what any writer of that workbook has to put
// down, whatever it keeps its data in.
struct WorkbookCells {
  struct Cell {
    std::uint32_t row;
    std::uint16_t column;
    std::string text;
  };
  struct Sheet {
    std::string name;
    std::vector<Cell> cells;  // row by row, each row in column order
  };
  std::vector<Sheet> sheets;
};

// The cells of the workbook `bytes`, as the workbook reader reads them back.
WorkbookCells cells_of_workbook(std::string_view bytes);

// The floor of an export: the same cells written by libxlsxwriter alone, in the constant-memory
// mode the export uses.
void write_cells_with_libxlsxwriter(const WorkbookCells& cells,
                                    const std::filesystem::path& target);

// The cells as JSON for bench/xlsxwriter_floor.py: {"sheets": [{"name", "cells": [[row,
// column, text], ...]}]}.
void write_cells_json(const WorkbookCells& cells, const std::filesystem::path& target);

}  // namespace quorvel::bench
