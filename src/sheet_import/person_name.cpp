#include "sheet_import/person_name.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "sheet_import/letter_case.hpp"
#include "sheet_import/white_space.hpp"

namespace quorvel::sheet_import {

namespace {

// Title words tried in this order; the title is written as the list writes it. The stacked
// layout knows all but the last.
constexpr std::array<std::string_view, 10> kSplitLayoutTitleWords{
    "MD", "DO", "NP", "PA", "RN", "OM", "MS", "CPNP", "APRN", "PhD"};
constexpr std::span<const std::string_view> kStackedLayoutTitleWords(kSplitLayoutTitleWords.data(),
                                                                     kSplitLayoutTitleWords.size() -
                                                                         1);

// The words of the part before the first comma.
std::vector<std::string_view> words_before_comma(std::string_view text) {
  return words_of(trim_white_space(text.substr(0, text.find(','))));
}

// The words joined by single spaces.
std::string joined(std::span<const std::string_view> words) {
  std::string text;
  for (std::size_t index = 0; index < words.size(); ++index) {
    if (index > 0) {
      text += ' ';
    }
    text += words[index];
  }
  return text;
}

// Removes `word` from the end of `text` only where it stands as a word of its own, so a
// surname such as "Adams" keeps its letters when the title found was "MS".
std::string without_trailing_word(std::string_view text, std::string_view word) {
  if (ends_with_ignoring_case(text, word)) {
    const std::string_view rest = text.substr(0, text.size() - word.size());
    if (rest.empty() || ends_with_white_space(rest)) {
      return std::string(trim_white_space(rest));
    }
  }
  return std::string(trim_white_space(text));
}

// Whether the text ends with a space and then the word.
bool ends_with_spaced_word(std::string_view text, std::string_view word) {
  return text.size() > word.size() && text[text.size() - word.size() - 1] == ' ' &&
         ends_with_ignoring_case(text, word);
}

// The title that the name's last word stands for when that word is a credential rather than
// a surname: the title cell's own word, or else the first title word of the list it equals,
// spelled as the list spells it. Empty when the last word is a name.
std::string trailing_credential(std::string_view last_word, std::string_view title_text) {
  if (!title_text.empty() && equals_ignoring_case(last_word, title_text)) {
    return std::string(title_text);
  }
  const std::string_view word = split_layout_title_word(last_word);
  if (word.empty()) {
    return {};
  }
  return std::string(title_text.empty() ? word : title_text);
}

}  // namespace

std::string_view split_layout_title_word(std::string_view word) {
  const auto found = std::find_if(
      kSplitLayoutTitleWords.begin(), kSplitLayoutTitleWords.end(),
      [&](std::string_view candidate) { return equals_ignoring_case(word, candidate); });
  return found == kSplitLayoutTitleWords.end() ? std::string_view() : *found;
}

PersonName split_layout_name(std::string_view name_text, std::string_view title_text) {
  const std::vector<std::string_view> words = words_before_comma(name_text);
  const bool has_last_name = words.size() >= 2;
  // "Jane Smith MD" would otherwise leave the credential as the last name (or an empty one),
  // and a letter would greet "Dr. MD": the surname is the word before the credential.
  if (has_last_name) {
    std::string credential = trailing_credential(words.back(), title_text);
    if (!credential.empty()) {
      return {joined(std::span(words).first(words.size() - 2)),
              std::string(words[words.size() - 2]), std::move(credential)};
    }
  }
  std::string first =
      has_last_name ? joined(std::span(words).first(words.size() - 1)) : std::string(name_text);
  std::string last = has_last_name ? std::string(words.back()) : std::string();
  if (!title_text.empty()) {
    return {std::move(first), std::move(last), std::string(title_text)};
  }

  const auto word = std::find_if(kSplitLayoutTitleWords.begin(), kSplitLayoutTitleWords.end(),
                                 [&](std::string_view candidate) {
                                   return equals_ignoring_case(last, candidate) ||
                                          ends_with_spaced_word(first, candidate);
                                 });
  if (word == kSplitLayoutTitleWords.end()) {
    return {std::move(first), std::move(last), std::string()};
  }
  return {without_trailing_word(first, *word), without_trailing_word(last, *word),
          std::string(*word)};
}

PersonName stacked_layout_name(std::string_view name_text, std::string_view title_text) {
  const std::vector<std::string_view> words = words_before_comma(name_text);
  const bool has_last_name = words.size() >= 2;
  std::string first =
      joined(has_last_name ? std::span(words).first(words.size() - 1) : std::span(words));
  std::string last = has_last_name ? std::string(words.back()) : std::string();
  if (!title_text.empty()) {
    return {std::move(first), std::move(last), std::string(title_text)};
  }

  const auto word = std::find_if(
      kStackedLayoutTitleWords.begin(), kStackedLayoutTitleWords.end(),
      [&](std::string_view candidate) { return equals_ignoring_case(last, candidate); });
  if (word == kStackedLayoutTitleWords.end()) {
    return {std::move(first), std::move(last), std::string()};
  }
  return {joined(std::span(words).first(words.size() - 2)), std::string(words[words.size() - 2]),
          std::string(*word)};
}

}  // namespace quorvel::sheet_import
