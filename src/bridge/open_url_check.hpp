#pragma once

#include <string_view>

namespace quorvel {

// The opener's fixed pattern "^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+", where a
// word character is a letter or digit of any script or an underscore.
[[nodiscard]] bool url_allowed(std::string_view url);

}  // namespace quorvel
