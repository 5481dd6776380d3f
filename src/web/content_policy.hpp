#pragma once

#include <string_view>

namespace quorvel::web {

// Sent by both hosts with every interface file. The page may run only the build's own
// script and style sheet and talk only to its own origin (the dev host's calls, and a file's
// bytes posted to the desktop program's own scheme; its script messages are no network
// traffic). Nothing can frame the page, which
// could otherwise dress it up and trick a click on it.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "font-src 'self'; connect-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

// The older header for the same refusal to be framed, for engines without frame-ancestors.
inline constexpr std::string_view kFrameOptions = "DENY";

}  // namespace quorvel::web
