/*
 * Finds a file's media type by comparing the end of its name with a fixed table, then adds the
 * charset where the type calls for one. The table is scanned in order and the first match is
 * returned. A name that matches no entry gets the general binary type.
 */
#include "web/media_types.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace quorvel::web {

namespace {

// The dot belongs to each ending, so "a.mjs" does not match ".js" and the order of entries does
// not matter. For "app.js.map" only the last extension counts.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypes{{
    {".html", "text/html"},
    {".js", "text/javascript"},
    {".mjs", "text/javascript"},
    {".css", "text/css"},
    {".json", "application/json"},
    {".map", "application/json"},
    {".svg", "image/svg+xml"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".webp", "image/webp"},
    {".ico", "image/x-icon"},
    {".woff2", "font/woff2"},
    {".woff", "font/woff"},
    {".txt", "text/plain"},
}};

bool ends_with_ignoring_case(std::string_view text, std::string_view ending) {
  // The length test must come first, or the iterator would start before the text.
  return text.size() >= ending.size() &&
         std::equal(ending.begin(), ending.end(), text.end() - static_cast<long>(ending.size()),
                    [](char a, char b) {
                      // `std::tolower` is undefined for negative values, which a plain `char`
                      // above 0x7F may be.
                      return std::tolower(static_cast<unsigned char>(a)) ==
                             std::tolower(static_cast<unsigned char>(b));
                    });
}

}  // namespace

std::string_view media_type_for(std::string_view file_name) {
  for (const auto& [extension, type] : kTypes) {
    if (ends_with_ignoring_case(file_name, extension)) {
      return type;
    }
  }
  return "application/octet-stream";
}

std::string content_type_for(std::string_view file_name) {
  const std::string_view type = media_type_for(file_name);
  // JSON is named apart because its type lacks the "text/" prefix; SVG goes out without a charset.
  if (type.starts_with("text/") || type == "application/json") {
    return std::string(type) + "; charset=utf-8";
  }
  return std::string(type);
}

}  // namespace quorvel::web
