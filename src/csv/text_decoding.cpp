/*
 * Turns the raw bytes of a file into UTF-8. decode_text first looks for a byte-order mark: a
 * UTF-16 mark settles the encoding and hands the rest to from_utf16, which can fail, while a UTF-8
 * mark is merely dropped. What remains is returned unchanged when it is valid UTF-8 and otherwise
 * goes byte by byte through from_windows_1252, which has a result for every byte.
 */
#include "csv/text_decoding.hpp"

#include <glib.h>

#include <array>
#include <cstdint>
#include <memory>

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
    return Error{"The file starts as UTF-16 text but cannot be read as such: " + reason};
  }
  // The length comes from the converter, so zero characters inside the text do not cut it short.
  return std::string(converted.get(), written);
}

}  // namespace

Result<std::string> decode_text(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) {
    bytes.remove_prefix(kUtf8Mark.size());
  } else if (bytes.starts_with(kUtf16LittleMark)) {
    return from_utf16(bytes.substr(kUtf16LittleMark.size()), "UTF-16LE");
  } else if (bytes.starts_with(kUtf16BigMark)) {
    return from_utf16(bytes.substr(kUtf16BigMark.size()), "UTF-16BE");
  }
  // This also tests text whose UTF-8 mark was removed; if invalid, it is read as Windows-1252
  // without the mark.
  if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr) == TRUE) {
    return std::string(bytes);
  }
  return from_windows_1252(bytes);
}

}  // namespace quorvel::csv
