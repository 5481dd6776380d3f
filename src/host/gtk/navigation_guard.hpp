#pragma once

#include <webkit/webkit.h>

namespace quorvel {

// Keeps `view` on the embedded interface: every navigation that leaves the app's scheme
// and every request for a new window is refused. Links the page shows are opened through
// the opener service, never in the web view.
void guard_navigation(WebKitWebView* view);

}  // namespace quorvel
