/*
 * Maps a request path to a real file below a folder, and puts a token into an HTML page. The path
 * is checked twice: segment by segment as text, then again after the file system has resolved its
 * links.
 */
#include "asset_files.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

namespace quorvel::devhost {

namespace {

bool segment_allowed(std::string_view segment) {
  // The explicit length 2 keeps the NUL in the set; a plain literal would end before it.
  return !segment.empty() && segment != "." && segment != ".." &&
         segment.find_first_of(std::string_view("\\\0", 2)) == std::string_view::npos;
}

bool is_inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
  // Compares whole path components, so /srv/ui-old/a is not inside /srv/ui. The folder itself is
  // refused too, since nothing of the file path is left over.
  const auto [folder_end, file_at] =
      std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
  return folder_end == folder.end() && file_at != file.end();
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
        // "/js/" fails here, because its last segment is empty.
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
  // canonical fails for a file that does not exist, and it follows links, so the inside check must
  // come after it.
  const std::filesystem::path real_file = std::filesystem::canonical(real_folder / relative, error);
  if (error || !is_inside(real_folder, real_file)) {
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(real_file, error)) {
    return std::nullopt;
  }
  return real_file;
}

std::string with_token_meta(std::string page, std::string_view token) {
  // The page is the interface build's own, which writes a bare <head>.
  constexpr std::string_view kHead = "<head>";
  const std::size_t head = page.find(kHead);
  // For "<html><head>" the tag is found at 6 and the insertion goes to 12.
  const std::size_t at = head == std::string::npos ? 0 : head + kHead.size();
  page.insert(at, "<meta name=\"quorvel-token\" content=\"" + std::string(token) + "\">");
  return page;
}

}  // namespace quorvel::devhost
