/*
 * Trims and splits text one code point at a time, so a white space of several bytes is matched and
 * removed whole. The results are views into the caller's text, which must outlive them. Nothing is
 * copied.
 */
#include "sheet_import/white_space.hpp"

#include <cstddef>

#include "sheet_import/utf8_text.hpp"

namespace quorvel::sheet_import {

std::string_view trim_white_space(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    const CodePoint next = code_point_at(text, start);
    if (!is_white_space(next.value)) {
      break;
    }
    start += next.length;
  }
  std::size_t end = text.size();
  // Stopping at `start` makes text of white space alone come out empty.
  while (end > start) {
    const CodePoint last = code_point_before(text, end);
    if (!is_white_space(last.value)) {
      break;
    }
    end -= last.length;
  }
  return text.substr(start, end - start);
}

bool ends_with_white_space(std::string_view text) {
  return !text.empty() && is_white_space(code_point_before(text, text.size()).value);
}

std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t word_start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const CodePoint next = code_point_at(text, at);
    if (is_white_space(next.value)) {
      // False at leading white space and within a run, which keeps empty pieces out.
      if (at > word_start) {
        words.push_back(text.substr(word_start, at - word_start));
      }
      word_start = at + next.length;
    }
    at += next.length;
  }
  // The last word has no white space after it to close it.
  if (at > word_start) {
    words.push_back(text.substr(word_start, at - word_start));
  }
  return words;
}

}  // namespace quorvel::sheet_import
