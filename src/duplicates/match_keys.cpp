#include "duplicates/match_keys.hpp"

#include <glib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace quorvel::duplicates {
namespace {

using GText = std::unique_ptr<gchar, decltype(&g_free)>;

// Punctuation that joins the letters around it ("P.C.", "Mary's") instead of parting words.
bool joins_letters(gunichar character) {
  return character == '.' || character == '\'' || character == 0x2019;
}

bool is_ascii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char character) { return static_cast<unsigned char>(character) < 0x80; });
}

// words_of for ASCII text, which has no accents to set aside and folds letter by letter: the
// names of most lists, read without the Unicode tables' allocations.
std::vector<std::string> ascii_words_of(std::string_view text) {
  std::vector<std::string> words(1);
  for (const char character : text) {
    if (joins_letters(static_cast<gunichar>(character))) {
      continue;
    }
    if (g_ascii_isalnum(character)) {
      words.back().push_back(g_ascii_tolower(character));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) {
    words.pop_back();
  }
  return words;
}

std::vector<std::string> words_of(std::string_view text) {
  if (is_ascii(text)) {
    return ascii_words_of(text);
  }
  // Compatibility decomposition parts a letter from its accents (and "ﬁ" into "fi"); the
  // marks are then passed over. Text that is not UTF-8 is read as far as it is.
  const GText valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), g_free);
  const GText decomposed(g_utf8_normalize(valid.get(), -1, G_NORMALIZE_NFKD), g_free);
  const GText lower(g_utf8_casefold(decomposed.get(), -1), g_free);
  std::vector<std::string> words(1);
  for (const gchar* at = lower.get(); *at != '\0'; at = g_utf8_next_char(at)) {
    const gunichar character = g_utf8_get_char(at);
    if (g_unichar_ismark(character) || joins_letters(character)) {
      continue;
    }
    if (g_unichar_isalnum(character)) {
      std::array<gchar, 6> bytes{};
      words.back().append(bytes.data(),
                          static_cast<std::size_t>(g_unichar_to_utf8(character, bytes.data())));
    } else if (!words.back().empty()) {
      words.emplace_back();
    }
  }
  if (words.back().empty()) {
    words.pop_back();
  }
  return words;
}

std::string joined(std::span<const std::string> words) {
  std::string key;
  for (const std::string& word : words) {
    if (!key.empty()) {
      key.push_back(' ');
    }
    key += word;
  }
  return key;
}

// The legal forms a practice's name may end with, as words_of reads them.
const std::array<std::vector<std::string>, 6> kLegalForms{{
    {"pc"},
    {"p", "c"},
    {"pllc"},
    {"llc"},
    {"inc"},
    {"md", "pa"},
}};

// How many words of `words` the legal form at their end takes, or 0.
std::size_t legal_form_at_end(std::span<const std::string> words) {
  for (const std::vector<std::string>& form : kLegalForms) {
    if (form.size() < words.size() &&
        std::equal(form.begin(), form.end(), words.end() - static_cast<long>(form.size()))) {
      return form.size();
    }
  }
  return 0;
}

}  // namespace

std::string folded_words(std::string_view text) {
  if (!is_ascii(text)) {
    return joined(words_of(text));
  }
  // The same words, written straight into the key: most names are ASCII, and the finder
  // folds three of them for every contact.
  std::string key;
  key.reserve(text.size());
  bool parted = false;
  for (const char character : text) {
    if (joins_letters(static_cast<gunichar>(character))) {
      continue;
    }
    if (!g_ascii_isalnum(character)) {
      parted = !key.empty();
      continue;
    }
    if (parted) {
      key.push_back(' ');
      parted = false;
    }
    key.push_back(g_ascii_tolower(character));
  }
  return key;
}

std::string practice_name_key(std::string_view name) {
  std::vector<std::string> words = words_of(name);
  std::span<const std::string> kept(words);
  while (const std::size_t form = legal_form_at_end(kept)) {
    kept = kept.first(kept.size() - form);
  }
  return joined(kept);
}

std::string phone_key(std::string_view phone) {
  std::string digits;
  for (const char character : phone) {
    if (character >= '0' && character <= '9') {
      digits.push_back(character);
    }
  }
  constexpr std::size_t kNorthAmerican = 11;
  constexpr std::size_t kShortestLine = 7;
  if (digits.size() == kNorthAmerican && digits.front() == '1') {
    digits.erase(0, 1);
  }
  return digits.size() < kShortestLine ? std::string() : digits;
}

std::string exact_key(std::string_view text) {
  if (is_ascii(text)) {
    std::string key(g_strstrip(std::string(text).data()));
    std::transform(key.begin(), key.end(), key.begin(), g_ascii_tolower);
    return key;
  }
  const GText valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), g_free);
  const GText trimmed(g_strstrip(g_strdup(valid.get())), g_free);
  const GText lower(g_utf8_casefold(trimmed.get(), -1), g_free);
  return lower.get();
}

}  // namespace quorvel::duplicates
