#include "asset_files.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

namespace quorvel::devhost {

namespace {

bool segment_allowed(std::string_view segment) {
  return !segment.empty() && segment != "." && segment != ".." &&
         segment.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

bool is_inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  const auto [folder_end, file_at] =
      std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folder_end == folder.end() && file_at != file.end();
}

std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::optional<std::filesystem::path> resolve_asset(const std::filesystem::path& folder,
                                                   std::string_view request_path) {
  if (!request_path.starts_with('/')) {
    return std::nullopt;
  }
  std::string_view rest = request_path.substr(1);
  std::filesystem::path relative;
  if (rest.empty()) {
    relative = "index.html";
  } else {
    while (true) {
      const std::size_t slash = rest.find('/');
      const std::string_view segment = rest.substr(0, slash);
      if (!segment_allowed(segment)) {
        return std::nullopt;
      }
      relative /= std::filesystem::path(segment);
      if (slash == std::string_view::npos) {
        break;
      }
      rest = rest.substr(slash + 1);
    }
  }

  std::error_code error;
  const std::filesystem::path real_folder = std::filesystem::canonical(folder, error);
  if (error) {
    return std::nullopt;
  }
  const std::filesystem::path real_file = std::filesystem::canonical(real_folder / relative, error);
  if (error || !is_inside(real_folder, real_file)) {
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(real_file, error)) {
    return std::nullopt;
  }
  return real_file;
}

std::string_view mime_type_for(const std::filesystem::path& file) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kTypes{{
      {".html", "text/html; charset=utf-8"},
      {".js", "application/javascript; charset=utf-8"},
      {".mjs", "application/javascript; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".svg", "image/svg+xml"},
      {".png", "image/png"},
      {".json", "application/json; charset=utf-8"},
      {".ico", "image/x-icon"},
      {".woff2", "font/woff2"},
      {".map", "application/json; charset=utf-8"},
  }};
  const std::string extension = lower_case(file.extension().string());
  for (const auto& [known, type] : kTypes) {
    if (extension == known) {
      return type;
    }
  }
  return "application/octet-stream";
}

std::string with_token_meta(std::string page, std::string_view token) {
  // The page is the interface build's own, which writes a bare <head>.
  constexpr std::string_view kHead = "<head>";
  const std::size_t head = page.find(kHead);
  const std::size_t at = head == std::string::npos ? 0 : head + kHead.size();
  page.insert(at, "<meta name=\"quorvel-token\" content=\"" + std::string(token) + "\">");
  return page;
}

}  // namespace quorvel::devhost
