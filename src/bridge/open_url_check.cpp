#include "bridge/open_url_check.hpp"

#include <glib.h>

#include <string>

namespace quorvel {

namespace {

// GRegex matches UTF-8 with Unicode properties, so \w covers letters and digits of
// every script, as the opener's pattern intends.
GRegex* compiled_pattern() {
  static GRegex* const pattern = g_regex_new("^((mailto:\\w+)|(tel:\\w+)|(https?://\\w+)).+",
                                             G_REGEX_OPTIMIZE, G_REGEX_MATCH_DEFAULT, nullptr);
  return pattern;
}

}  // namespace

bool url_allowed(std::string_view url) {
  if (!g_utf8_validate(url.data(), static_cast<gssize>(url.size()), nullptr)) {
    return false;
  }
  const std::string text(url);
  return g_regex_match(compiled_pattern(), text.c_str(), G_REGEX_MATCH_DEFAULT, nullptr) != FALSE;
}

}  // namespace quorvel
