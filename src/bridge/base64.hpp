#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvel {

// Standard Base64 (RFC 4648, with padding), read strictly: no whitespace, no other
// alphabet, no stray bits after the last byte. Nothing when the text is not such.
[[nodiscard]] std::optional<std::string> decode_base64(std::string_view text);

}  // namespace quorvel
