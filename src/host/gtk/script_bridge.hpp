#pragma once

#include <webkit/webkit.h>

#include "bridge/bridge.hpp"

namespace quorvel {

// The name of the page's message handler: window.webkit.messageHandlers.quorvel.
inline constexpr const char* kScriptHandlerName = "quorvel";

// Serves the page's calls through `bridge`: the page posts {name, args} with the arguments
// as JSON text, and its promise resolves with the result as JSON text or rejects with an
// Error whose message is the error string. Both directions carry text because WebKit
// copies a string at once but an object graph property by property: seconds, each way,
// for 50,000 contacts. Calls arrive on the main thread, one at a time. `bridge` must outlive
// `manager`.
void connect_script_bridge(WebKitUserContentManager* manager, Bridge& bridge);

}  // namespace quorvel
