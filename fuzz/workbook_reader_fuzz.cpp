// Fuzz entry for the workbook reader. An input that starts with "@@" lists parts as text:
//   @@xl/workbook.xml
//   <workbook>...</workbook>
//   @@xl/worksheets/sheet1.xml
//   ...
// and is packed into a zip with stored entries and right checksums first, so mutations reach
// the XML readers instead of stopping at the container's checks. Any other input is read as
// the file's bytes. Every answer that claims success must be well-formed.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/workbook_reader.hpp"
#include "zip_writer.hpp"

namespace {

constexpr std::string_view kPartMark = "@@";

std::vector<quorvel::testing::ZipEntry> listed_parts(std::string_view input) {
  std::vector<quorvel::testing::ZipEntry> parts;
  input.remove_prefix(kPartMark.size());
  while (true) {
    const auto next = input.find("\n@@");
    const std::string_view entry = input.substr(0, next);
    const auto line_end = entry.find('\n');
    parts.push_back({std::string(entry.substr(0, line_end)),
                     line_end == std::string_view::npos ? std::string()
                                                        : std::string(entry.substr(line_end + 1)),
                     false});
    if (next == std::string_view::npos) return parts;
    input.remove_prefix(next + 3);
  }
}

void require(bool condition) {
  if (!condition) std::abort();
}

bool is_cell(const nlohmann::json& cell) {
  return cell.is_null() || cell.is_number() || cell.is_string() || cell.is_boolean();
}

void check_answer(const std::string& text) {
  const auto answer = nlohmann::json::parse(text);  // throws, and so fails, when malformed
  require(answer.is_object() && answer.size() == 1 && answer.contains("sheets"));
  for (const auto& sheet : answer["sheets"]) {
    require(sheet.size() == 2 && sheet.contains("name") && sheet["name"].is_string());
    if (sheet.contains("error")) {
      require(sheet["error"].is_string());
      continue;
    }
    const auto& rows = sheet.at("rows");
    require(rows.is_array());
    for (const auto& row : rows) {
      require(row.is_array() && row.size() == rows[0].size() && !row.empty());
      for (const auto& cell : row) require(is_cell(cell));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string bytes = input.starts_with(kPartMark)
                                ? quorvel::testing::make_zip(listed_parts(input))
                                : std::string(input);
  const quorvel::Result<std::string> result = quorvel::read_workbook(bytes);
  if (result) check_answer(*result);
  return 0;
}
