#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quorvel::vcard {

// One property of a vCard as its content line holds it, lines unfolded: name and parameter
// names in capitals, without a group ("item1.EMAIL" is EMAIL); the value's bytes as they
// stand, escapes and encodings not yet undone.
struct ContentLine {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
  std::string value;
  std::size_t line = 0;  // the physical line it starts on, from 1

  // The value of parameter `name`, empty when there is none. A vCard 2.1 parameter without a
  // name ("WORK", "QUOTED-PRINTABLE") counts as TYPE, ENCODING or CHARSET by its value.
  [[nodiscard]] std::string_view parameter(std::string_view wanted) const;
  // Whether a TYPE parameter lists `type` (in capitals), or a PREF parameter marks it.
  [[nodiscard]] bool has_type(std::string_view type) const;
};

// Splits vCard text into its content lines: a line break followed by a space or tab continues
// the line (RFC 6350 folding), and so does a quoted-printable value's line ending in "="
// (vCard 2.1). Lines that hold no colon are left out.
std::vector<ContentLine> content_lines(std::string_view text);

}  // namespace quorvel::vcard
