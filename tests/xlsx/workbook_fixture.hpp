#pragma once

#include <string>
#include <vector>

#include "zip_writer.hpp"

namespace quorvel::testing {

// A small workbook described by the XML of its parts, for writing the cases the tests need.
struct FixtureSheet {
  std::string name;
  std::string body;   // what goes inside <worksheet>, e.g. "<sheetData>...</sheetData>"
  std::string state;  // "" (visible), "hidden" or "veryHidden"
  bool chart = false;
};

struct FixtureWorkbook {
  std::vector<FixtureSheet> sheets;
  std::vector<std::string> shared_strings;  // the inside of each <si>, e.g. "<t>Acme</t>"
};

// The parts in the usual places: [Content_Types].xml, _rels/.rels, xl/workbook.xml,
// xl/_rels/workbook.xml.rels, xl/sharedStrings.xml (when there are shared strings),
// xl/worksheets/sheetN.xml or xl/chartsheets/sheetN.xml.
[[nodiscard]] std::vector<ZipEntry> workbook_parts(const FixtureWorkbook& workbook);
[[nodiscard]] std::string workbook_bytes(const FixtureWorkbook& workbook);

// The entry with this name (which must be there).
ZipEntry& part(std::vector<ZipEntry>& parts, const std::string& name);

}  // namespace quorvel::testing
