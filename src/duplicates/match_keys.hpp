#pragma once

#include <string>
#include <string_view>

// The forms of names, places, numbers and addresses under which two records are taken for
// the same one. Every key is empty when the value gives nothing to match on; an empty key
// never matches.
namespace quorvel::duplicates {

// Letter case, accents and punctuation set aside, words separated by single spaces:
// "Ångström-Clinic, St. Mary's" and "angstrom clinic st marys" have one key.
[[nodiscard]] std::string folded_words(std::string_view text);

// A practice's name as folded_words has it, without the legal form at its end ("P.C.",
// "PLLC", "LLC", "Inc.", "MD PA", several of them too): "Alpha Clinic, P.C." and
// "ALPHA CLINIC" have one key. A name that is nothing but a legal form keeps it.
[[nodiscard]] std::string practice_name_key(std::string_view name);

// The digits of a telephone number, a leading 1 of an eleven-digit North American number
// left out; empty for fewer than seven digits, which name no line.
[[nodiscard]] std::string phone_key(std::string_view phone);

// An identifier or address that is one text: surrounding space and letter case set aside.
[[nodiscard]] std::string exact_key(std::string_view text);

}  // namespace quorvel::duplicates
