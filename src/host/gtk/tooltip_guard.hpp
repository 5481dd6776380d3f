#pragma once

#include <webkit/webkit.h>

namespace quorvel {

// WebKit fills the web view's tooltip from the page's title attributes as the pointer moves,
// answering each motion a little later. When the pointer lands on a button and clicks at
// once, the answer comes after the click, and its tooltip would stay over the dialog the
// click opened until the pointer moved again. Like GTK's own widgets, the web view shows no
// tooltip from a button press until the pointer moves.
void guard_tooltips(WebKitWebView* view);

}  // namespace quorvel
