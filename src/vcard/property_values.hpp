#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vcard/content_lines.hpp"

namespace quorvel::vcard {

// The property's value as UTF-8 with its escapes still in: quoted-printable undone, and the
// CHARSET parameter's encoding read (vCard 2.1 exports write ISO-8859-1 or Windows-1252
// there). Without one, UTF-8, or Windows-1252 where the bytes are not UTF-8.
[[nodiscard]] std::string decoded_value(const ContentLine& line);

// A decoded text value with its escapes undone: "\n" is a line break; "\,", "\;" and "\\"
// the character itself.
[[nodiscard]] std::string unescaped(std::string_view value);

// The components of a decoded structured value (N, ADR, ORG), split at each ";" that is not
// escaped, each unescaped and trimmed.
[[nodiscard]] std::vector<std::string> components(std::string_view value);

}  // namespace quorvel::vcard
