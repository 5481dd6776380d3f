#pragma once

#include <webkit/webkit.h>

#include "bridge/bridge.hpp"

namespace quorvel {

// The name of the page's message handler: window.webkit.messageHandlers.quorvel.
inline constexpr const char* kScriptHandlerName = "quorvel";

// Serves the page's calls through `bridge`: the page posts {name, args} and its promise
// resolves with the result as JSON text (the page parses it) or rejects with an Error
// whose message is the error string. Calls arrive on the main thread, one at a time. `bridge` must outlive `manager`.
void connect_script_bridge(WebKitUserContentManager* manager, Bridge& bridge);

}  // namespace quorvel
