#pragma once

#include <string>
#include <string_view>

namespace quorvel::web {

// The media type of an interface file from its name's extension, letter case ignored;
// "application/octet-stream" for an extension not in the table. Module scripts only run
// when served with a JavaScript type, so the table is fixed here rather than guessed from
// the system's MIME database.
std::string_view media_type_for(std::string_view file_name);

// The Content-Type header value for an interface file: text types name UTF-8, the only
// encoding the interface build writes.
std::string content_type_for(std::string_view file_name);

}  // namespace quorvel::web
