#pragma once

#include <webkit/webkit.h>

#include "host/gtk/asset_table.hpp"

namespace quorvel {

// The scheme under which the embedded interface is served: quorvel://app/index.html.
inline constexpr const char* kAppScheme = "quorvel";
inline constexpr const char* kAppOrigin = "quorvel://app";

// Serves `assets` under the app's scheme in `context` (requests for anything not in the
// table fail as not found). `assets` must outlive the context.
void register_app_scheme(WebKitWebContext* context, const AssetTable& assets);

}  // namespace quorvel
