#pragma once

#include <string>

namespace quorvel {

// Whether `text` shows nothing: only white space, control characters (NUL among them) and
// invisible formatting characters such as the zero-width space.
bool shows_nothing(const std::string& text);

}  // namespace quorvel
