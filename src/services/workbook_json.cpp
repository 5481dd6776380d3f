/*
 * Appends quoted strings and doubles to a growing JSON text.
 */
#include "services/workbook_json.hpp"

#include <array>
#include <charconv>

#include "json/json_string.hpp"

namespace quorvel {

void append_json_string(std::string& out, std::string_view text) {
  out.push_back('"');
  append_json_string_content(out, text);
  out.push_back('"');
}

void append_json_number(std::string& out, double value) {
  // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 leave room.
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

}  // namespace quorvel
