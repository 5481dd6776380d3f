#pragma once

#include <simdjson.h>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "json/json_document.hpp"
#include "json/json_value.hpp"

namespace quorvel {

// A JSON text read as JsonDocument::parse reads it, but with the elements of the lists that are
// the values of its top-level object set aside, each to be parsed on its own when it is asked
// for: a request of hundreds of megabytes is then held only as the text it came in, and one
// element at a time as values, where the whole document would take several times the text.
//
// The outline is the text with each element set aside replaced by its number (`[0,1,2]`) and is
// parsed whole. The text is JSON exactly when the outline parses and every element does: an
// element stands where a number stood, so an outline and elements that read are a text that
// reads, and a text that reads splits into them. Until every element has parsed, the text is
// only known not to be broken elsewhere.
class JsonOutline {
 public:
  // The outline of `text`, or nothing when the outline shows that it is no JSON. Views into
  // `text`, which must outlive the outline.
  [[nodiscard]] static std::optional<JsonOutline> parse(std::string_view text);

  // The outline's root: a text whose root is no object is its own outline, read whole.
  [[nodiscard]] JsonValue root() const { return document_.root(); }

  // How many elements were set aside, numbered from 0 in the order of the text.
  [[nodiscard]] std::size_t element_count() const { return elements_.size(); }

  // The number of the element set aside where the outline holds `placeholder`, an element of
  // a list that is a value of the root object.
  [[nodiscard]] static std::size_t element_number(const JsonValue& placeholder);

  // Element `number` parsed on its own, or nothing when it is no JSON. The value lives until
  // the next call.
  [[nodiscard]] std::optional<JsonValue> element(std::size_t number);

 private:
  JsonOutline(std::vector<std::string_view> elements, JsonDocument document);

  std::vector<std::string_view> elements_;  // views into the text
  JsonDocument document_;                   // the outline, parsed
  simdjson::dom::parser element_parser_;    // reused for every element
};

}  // namespace quorvel
