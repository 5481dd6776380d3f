#pragma once

#include <glib.h>

#include <string>

namespace quorvel::testing {

// Bytes as Base64 text, as the page sends a file's bytes.
inline std::string base64(const std::string& bytes) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string text(encoded);
  g_free(encoded);
  return text;
}

}  // namespace quorvel::testing
