#pragma once

#include <gtk/gtk.h>

#include "bridge/bridge.hpp"
#include "host/gtk/app_context.hpp"

namespace quorvel {

// Creates the one window from the context's definition, with the web view serving the
// embedded interface and the page's calls going to `bridge`, shows it and starts loading
// the page. `context` and `bridge` must outlive the window.
GtkWindow* create_main_window(GtkApplication* app, const AppContext& context, Bridge& bridge);

}  // namespace quorvel
