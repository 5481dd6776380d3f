#pragma once

#include <string>
#include <string_view>

namespace quorvel::sheet_import {

// Letter case as the interface's scripts changed it (`toUpperCase()`, `toLowerCase()`): the
// full Unicode mappings of no particular language, whatever the user's locale, so that "ß"
// becomes "SS" and a final "Σ" becomes "ς".

// Whether upper case leaves the text as it is: no letter in it has an upper-case form.
[[nodiscard]] bool unchanged_by_upper_case(std::string_view text);

[[nodiscard]] std::string lower_case(std::string_view text);

// Comparisons with the title words and header words the layouts look for, which are all
// ASCII letters. Folding ASCII letters alone gives the same answers as the full mappings
// here: the only other characters whose lower-case form holds an ASCII letter are the Kelvin
// sign (to "k", in none of those words) and the capital I with dot above (to "i" and a
// combining dot, which no word ends with or holds).
[[nodiscard]] bool equals_ignoring_case(std::string_view text, std::string_view word);
[[nodiscard]] bool ends_with_ignoring_case(std::string_view text, std::string_view word);
[[nodiscard]] bool contains_ignoring_case(std::string_view text, std::string_view word);

}  // namespace quorvel::sheet_import
