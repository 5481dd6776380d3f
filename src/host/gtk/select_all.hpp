#pragma once

#include <webkit/webkit.h>

namespace quorvel {

// Edit → Select All (Ctrl+A): selects all the text of the field that has the focus. Outside a
// field it does nothing: the program's own words (buttons, headings, the lists) are not a
// document to select. `done`, when given, is called once the selection has been asked of the
// page (or found not to be wanted), after which the page's next script sees it.
using SelectAllDone = void (*)(void* data);
void select_all_in_field(WebKitWebView* view, SelectAllDone done = nullptr, void* data = nullptr);

}  // namespace quorvel
