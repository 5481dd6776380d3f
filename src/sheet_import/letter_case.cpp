/*
 * Answers questions about letter case in UTF-8 text at two levels. The full mappings go through
 * ICU, except that a text of ASCII bytes alone is handled byte by byte without calling it. The
 * comparisons fold ASCII letters only and build no strings.
 */
#include "sheet_import/letter_case.hpp"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/stringpiece.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace quorvel::sheet_import {

namespace {

// ICU's root locale: the mappings that belong to no language, which are the ones the web
// view's script engine applies (it calls ICU the same way).
constexpr const char* kNoLanguage = "";

// The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass for
// ASCII.
bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char byte) { return static_cast<unsigned char>(byte) < 0x80U; });
}

bool is_ascii_lower(char byte) { return byte >= 'a' && byte <= 'z'; }
bool is_ascii_upper(char byte) { return byte >= 'A' && byte <= 'Z'; }

char ascii_lower(char byte) {
  return is_ascii_upper(byte) ? static_cast<char>(byte - 'A' + 'a') : byte;
}

bool same_ignoring_ascii_case(char left, char right) {
  return ascii_lower(left) == ascii_lower(right);
}

// The length is narrowed to 32 bits, so a text must stay below 2 GiB.
icu::StringPiece piece_of(std::string_view text) {
  return {text.data(), static_cast<std::int32_t>(text.size())};
}

// ICU fails only for want of memory on texts of a cell's size.
void require_success(UErrorCode status) {
  if (U_FAILURE(status) != 0) {
    throw std::bad_alloc();
  }
}

}  // namespace

bool unchanged_by_upper_case(std::string_view text) {
  if (is_ascii(text)) {
    // In ASCII only a to z change, so "AB 12" and the empty text pass while "Ab" does not.
    return std::none_of(text.begin(), text.end(), is_ascii_lower);
  }
  std::string upper;
  icu::StringByteSink<std::string> sink(&upper);
  UErrorCode status = U_ZERO_ERROR;
  // The sink appends the mapped bytes to `upper`, whose length may differ from the text's; the
  // status has to be checked before the two are compared.
  icu::CaseMap::utf8ToUpper(kNoLanguage, 0, piece_of(text), sink, nullptr, status);
  require_success(status);
  return upper == text;
}

std::string lower_case(std::string_view text) {
  std::string lower;
  if (is_ascii(text)) {
    lower.resize(text.size());
    std::transform(text.begin(), text.end(), lower.begin(), ascii_lower);
    return lower;
  }
  icu::StringByteSink<std::string> sink(&lower);
  UErrorCode status = U_ZERO_ERROR;
  icu::CaseMap::utf8ToLower(kNoLanguage, 0, piece_of(text), sink, nullptr, status);
  require_success(status);
  return lower;
}

bool equals_ignoring_case(std::string_view text, std::string_view word) {
  // The sizes are compared first because std::equal reads as many bytes of `word` as `text` has.
  return text.size() == word.size() &&
         std::equal(text.begin(), text.end(), word.begin(), same_ignoring_ascii_case);
}

bool ends_with_ignoring_case(std::string_view text, std::string_view word) {
  // Without the size check the subtraction would wrap round for a word longer than the text.
  return text.size() >= word.size() &&
         equals_ignoring_case(text.substr(text.size() - word.size()), word);
}

bool contains_ignoring_case(std::string_view text, std::string_view word) {
  return std::search(text.begin(), text.end(), word.begin(), word.end(),
                     same_ignoring_ascii_case) != text.end();
}

}  // namespace quorvel::sheet_import
