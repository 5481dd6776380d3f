#include "csv/text_decoding.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace quorvel::csv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
constexpr std::string_view kUtf16BigMark = "\xFE\xFF";

// Windows-1252's characters for the bytes 0x80 to 0x9F; the five bytes it leaves unassigned
// become U+FFFD. Every other byte is the Unicode character of the same number.
constexpr std::array<char32_t, 32> kWindows1252High{
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// GLib asks for room for six bytes and adds no terminator, so the returned length decides how much
// is appended.
void append_utf8(std::string& out, char32_t character) {
  std::array<char, 6> encoded{};
  const int length = g_unichar_to_utf8(static_cast<gunichar>(character), encoded.data());
  out.append(encoded.data(), static_cast<std::size_t>(length));
}

std::string from_windows_1252(std::string_view bytes) {
  std::string text;
  // Bytes from 0x80 up grow to two or three, so an eighth is added up front: 800 bytes reserve
  // 900.
  text.reserve(bytes.size() + bytes.size() / 8);
  for (const char byte : bytes) {
    const auto code = static_cast<std::uint8_t>(byte);
    if (code < 0x80) {
      text.push_back(byte);
    } else if (code < 0xA0) {
      append_utf8(text, kWindows1252High.at(code - 0x80U));
    } else {
      append_utf8(text, code);
    }
  }
  return text;
}

Result<std::string> from_utf16(std::string_view bytes, const char* encoding) {
  GError* error = nullptr;
  gsize written = 0;
  std::unique_ptr<gchar, decltype(&g_free)> converted(
      g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8", encoding, nullptr,
                &written, &error),
      g_free);
  if (!converted) {
    std::string reason = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return Error{"The file is UTF-16 text but cannot be read as such: " + reason};
  }
  return std::string(converted.get(), written);
}

// Where `bytes` stop being UTF-8, or npos when they are UTF-8 throughout. A NUL byte is a
// character like any other here, though GLib's check stops at one.
std::size_t first_invalid_utf8(std::string_view bytes) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t nul = std::min(bytes.find('\0', start), bytes.size());
    const gchar* end = nullptr;
    if (g_utf8_validate(bytes.data() + start, static_cast<gssize>(nul - start), &end) != TRUE) {
      return static_cast<std::size_t>(end - bytes.data());
    }
    if (nul == bytes.size()) {
      return std::string_view::npos;
    }
    start = nul + 1;
  }
}

std::size_t line_at(std::string_view bytes, std::size_t position) {
  return 1 + static_cast<std::size_t>(std::count(
                 bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
}

// UTF-16 without a byte-order mark, told by its zero bytes: text that is mostly Latin letters
// has every other byte zero, the odd ones for little-endian and the even ones for big-endian.
// Nothing for a text of another kind.
const char* unmarked_utf16(std::string_view bytes) {
  constexpr std::size_t kSample = 4096;
  const std::size_t pairs = std::min(bytes.size(), kSample) / 2;
  if (pairs == 0) {
    return nullptr;
  }
  std::size_t even_zeros = 0;
  std::size_t odd_zeros = 0;
  for (std::size_t pair = 0; pair < pairs; ++pair) {
    even_zeros += bytes[2 * pair] == '\0' ? 1U : 0U;
    odd_zeros += bytes[2 * pair + 1] == '\0' ? 1U : 0U;
  }
  if (odd_zeros * 2 >= pairs && even_zeros * 20 < pairs) {
    return "UTF-16LE";
  }
  if (even_zeros * 2 >= pairs && odd_zeros * 20 < pairs) {
    return "UTF-16BE";
  }
  return nullptr;
}

}  // namespace

Result<std::string> decode_text(std::string_view bytes) {
  if (bytes.starts_with(kUtf16LittleMark)) {
    return from_utf16(bytes.substr(kUtf16LittleMark.size()), "UTF-16LE");
  }
  if (bytes.starts_with(kUtf16BigMark)) {
    return from_utf16(bytes.substr(kUtf16BigMark.size()), "UTF-16BE");
  }
  // A byte-order mark decides: a byte that breaks the UTF-8 it announces is an error, never a
  // reason to read the whole file in another encoding.
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
    if (const std::size_t bad = first_invalid_utf8(bytes); bad != std::string_view::npos) {
      return Error{"The file is marked as UTF-8 text, but line " +
                   std::to_string(line_at(bytes, bad)) +
                   " holds bytes that are not UTF-8. Save it again as UTF-8 and choose it again."};
    }
    return std::string(bytes);
  }
  // Before UTF-8, which the zero bytes of Latin text in UTF-16 would pass.
  if (const char* encoding = unmarked_utf16(bytes)) {
    return from_utf16(bytes, encoding);
  }
  if (first_invalid_utf8(bytes) == std::string_view::npos) {
    return std::string(bytes);
  }
  return from_windows_1252(bytes);
}

}  // namespace quorvel::csv
