#include "commands/visible_text.hpp"

#include <glib.h>

namespace quorvel {

bool shows_nothing(const std::string& text) {
  for (const gchar* at = text.c_str(); at < text.c_str() + text.size(); at = g_utf8_next_char(at)) {
    const gunichar character = g_utf8_get_char(at);
    const GUnicodeType type = g_unichar_type(character);
    if (!g_unichar_isspace(character) && type != G_UNICODE_CONTROL && type != G_UNICODE_FORMAT) {
      return false;
    }
  }
  return true;
}

}  // namespace quorvel
