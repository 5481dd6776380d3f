#pragma once

#include <string_view>

#include "xlsx/archive.hpp"

namespace quorvel::xlsx {

// Receives the elements of one XML part as it streams by. Names are local names, without
// namespace or prefix. A handler reports a problem by throwing; parsing stops there and the
// exception reaches the caller of parse_part.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // `attributes` alternates names and values and ends with a null pointer; look them up with
  // `attribute`.
  virtual void start(std::string_view name, const char** attributes) = 0;
  virtual void end(std::string_view name) = 0;
  virtual void text(std::string_view chars) = 0;
};

// The value of the attribute with this local name, or null when there is none.
[[nodiscard]] const char* attribute(const char** attributes, std::string_view name);

// Streams `part` through an XML parser that accepts no document type, so no entity can be
// declared or expanded. Throws PartError for a missing or malformed part and WorkbookError
// when a limit is passed.
void parse_part(Archive& archive, std::string_view part, XmlHandler& handler);

}  // namespace quorvel::xlsx
