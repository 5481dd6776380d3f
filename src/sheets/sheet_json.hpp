#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sheets/sheet.hpp"

namespace quorvel {

// The file readers' answer, as `host.read_workbook` and `host.read_delimited` give it:
// {"sheets":[{"name":…,"rows":[[cell,…],…]} | {"name":…,"error":"…"}]}, each row given in
// full width with null for an empty position.
inline constexpr std::string_view kSheetsAnswerStart = "{\"sheets\":[";
inline constexpr std::string_view kSheetsAnswerEnd = "]}";

void append_json(std::string& out, const Sheet& sheet);

std::string sheets_json(const std::vector<Sheet>& sheets);

// The bytes of the JSON form of one value, as append_json writes it.
[[nodiscard]] std::size_t json_number_bytes(double value);
[[nodiscard]] std::size_t json_text_bytes(std::string_view text);
// The bytes of a sheet's JSON object before its rows: {"name":…,"rows":
[[nodiscard]] std::size_t json_head_bytes(std::string_view name);

}  // namespace quorvel
