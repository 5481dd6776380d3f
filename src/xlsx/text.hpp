#pragma once

#include <string>
#include <string_view>

namespace quorvel::xlsx {

// Appends a stored text with its `_xHHHH_` escapes turned back into the characters they
// stand for (UTF-16 code units; a pair of surrogate escapes makes one character, a lone
// surrogate becomes U+FFFD). `_x005F_` is how a literal underscore before such a pattern is
// written.
void append_unescaped(std::string& out, std::string_view stored);

}  // namespace quorvel::xlsx
