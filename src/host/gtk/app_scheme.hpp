#pragma once

#include <webkit/webkit.h>

#include <cstdint>

#include "bridge/bridge.hpp"
#include "host/gtk/asset_table.hpp"
#include "web/byte_calls.hpp"

namespace quorvel {

// The scheme under which the embedded interface is served: quorvel://app/index.html.
inline constexpr const char* kAppScheme = "quorvel";
inline constexpr const char* kAppOrigin = "quorvel://app";

// Serves `assets` under the app's scheme in `context` (requests for anything not in the
// table fail as not found), and takes the page's calls that carry a file's bytes at
// /invoke-bytes/<name>, answered through `bridge` (bodies of at most `max_body_bytes`).
// `assets` and `bridge` must outlive the context.
void register_app_scheme(WebKitWebContext* context, const AssetTable& assets, Bridge& bridge,
                         std::uint64_t max_body_bytes = web::kMaxBodyBytes);

}  // namespace quorvel
