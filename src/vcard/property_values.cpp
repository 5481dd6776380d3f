#include "vcard/property_values.hpp"

#include <glib.h>

#include <memory>

#include "csv/text_decoding.hpp"
#include "sheet_import/white_space.hpp"

namespace quorvel::vcard {

namespace {

int hex_digit(char digit) {
  if (digit >= '0' && digit <= '9') {
    return digit - '0';
  }
  if (digit >= 'A' && digit <= 'F') {
    return digit - 'A' + 10;
  }
  if (digit >= 'a' && digit <= 'f') {
    return digit - 'a' + 10;
  }
  return -1;
}

// "=C3=A9" is the byte pair of é; an "=" that starts no pair of hex digits stays as it is.
std::string from_quoted_printable(std::string_view value) {
  std::string bytes;
  bytes.reserve(value.size());
  for (std::size_t at = 0; at < value.size(); ++at) {
    if (value[at] == '=' && at + 2 < value.size()) {
      const int high = hex_digit(value[at + 1]);
      const int low = hex_digit(value[at + 2]);
      if (high >= 0 && low >= 0) {
        bytes.push_back(static_cast<char>(high * 16 + low));
        at += 2;
        continue;
      }
    }
    bytes.push_back(value[at]);
  }
  return bytes;
}

bool is_utf8_name(std::string_view charset) {
  return g_ascii_strcasecmp(std::string(charset).c_str(), "UTF-8") == 0 ||
         g_ascii_strcasecmp(std::string(charset).c_str(), "UTF8") == 0;
}

// Bytes in a named encoding as UTF-8; nothing read when GLib does not know the encoding or
// the bytes break it, so that the fallback takes over.
std::string converted(const std::string& bytes, std::string_view charset, bool& ok) {
  GError* error = nullptr;
  gsize written = 0;
  const std::unique_ptr<gchar, decltype(&g_free)> text(
      g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8",
                std::string(charset).c_str(), nullptr, &written, &error),
      g_free);
  g_clear_error(&error);
  ok = text != nullptr;
  return ok ? std::string(text.get(), written) : std::string();
}

}  // namespace

std::string decoded_value(const ContentLine& line) {
  const std::string_view encoding = line.parameter("ENCODING");
  std::string bytes = g_ascii_strcasecmp(std::string(encoding).c_str(), "QUOTED-PRINTABLE") == 0
                          ? from_quoted_printable(line.value)
                          : line.value;
  const std::string_view charset = line.parameter("CHARSET");
  if (!charset.empty() && !is_utf8_name(charset)) {
    bool ok = false;
    std::string text = converted(bytes, charset, ok);
    if (ok) {
      return text;
    }
  }
  Result<std::string> text = csv::decode_text(bytes);
  return text ? *std::move(text) : std::string();
}

std::string unescaped(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (std::size_t at = 0; at < value.size(); ++at) {
    if (value[at] == '\\' && at + 1 < value.size()) {
      const char next = value[++at];
      text.push_back(next == 'n' || next == 'N' ? '\n' : next);
    } else {
      text.push_back(value[at]);
    }
  }
  return text;
}

std::vector<std::string> components(std::string_view value) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at = 0; at <= value.size(); ++at) {
    if (at == value.size() || value[at] == ';') {
      const std::string part = unescaped(value.substr(start, at - start));
      parts.emplace_back(sheet_import::trim_white_space(part));
      start = at + 1;
    } else if (value[at] == '\\') {
      ++at;
    }
  }
  return parts;
}

}  // namespace quorvel::vcard
