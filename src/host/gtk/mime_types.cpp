/*
 * Maps a path to a MIME type by comparing its ending with a fixed table, falling back to a generic
 * binary type.
 */
#include "host/gtk/mime_types.hpp"

#include <array>
#include <utility>

namespace quorvel {

namespace {

// Keep the count equal to the rows: a missing row would be an empty extension, which every path
// ends with.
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

}  // namespace

std::string_view mime_type_for(std::string_view path) {
  for (const auto& [extension, type] : kTypes) {
    // The comparison is case-sensitive, and only the end counts: `app.js.map` gives
    // application/json.
    if (path.ends_with(extension)) {
      return type;
    }
  }
  return "application/octet-stream";
}

}  // namespace quorvel
