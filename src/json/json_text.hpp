#pragma once

#include <string>

namespace quorvel {

// An answer that is JSON text already, as a file reader writes it: sent as it is.
struct JsonText {
  std::string text;
};

inline void append_json(std::string& out, const JsonText& value) { out += value.text; }

}  // namespace quorvel
