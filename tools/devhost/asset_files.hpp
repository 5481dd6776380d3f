#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::devhost {

// The file inside `folder` that a request path names ("/" names index.html), or
// nothing when the path is not a plain file of the folder: ".." and "." segments,
// empty segments, back slashes, and anything that resolves outside the folder (also
// through a symbolic link) are refused.
std::optional<std::filesystem::path> resolve_asset(const std::filesystem::path& folder,
                                                   std::string_view request_path);

// The page with `<meta name="quorvel-token" content="…">` placed first in its <head>
// (at the very start when it has none).
std::string with_token_meta(std::string page, std::string_view token);

}  // namespace quorvel::devhost
