#pragma once

#include <string_view>

namespace quorvel {

// The MIME type the web view needs for an embedded asset, from its file name's extension.
// Module scripts only run when served with a JavaScript type, so the table is fixed here
// rather than guessed from the system's MIME database.
std::string_view mime_type_for(std::string_view path);

}  // namespace quorvel
