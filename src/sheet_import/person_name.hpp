#pragma once

#include <string>
#include <string_view>

namespace quorvel::sheet_import {

// How a person's name cell becomes first name, last name and title. The two sheet layouts
// split names the same way but look for a trailing title word differently. Both take the
// cells' trimmed texts.
struct PersonName {
  std::string first_name;
  std::string last_name;
  std::string title;

  bool operator==(const PersonName&) const = default;
};

// Split-column layout: `name_text` is the contact's name cell, `title_text` its title cell.
[[nodiscard]] PersonName split_layout_name(std::string_view name_text, std::string_view title_text);

// The split-column layout's title word that `word` is, letter case ignored, spelled as the
// list spells it; empty when it is none.
[[nodiscard]] std::string_view split_layout_title_word(std::string_view word);

// Stacked layout: only a last word that is a title word counts; the names then move over.
[[nodiscard]] PersonName stacked_layout_name(std::string_view name_text,
                                             std::string_view title_text);

}  // namespace quorvel::sheet_import
