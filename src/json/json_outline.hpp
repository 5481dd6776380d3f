#pragma once

#include <simdjson.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "json/json_document.hpp"
#include "json/json_value.hpp"

namespace quorvel {

// A JSON text read as JsonDocument::parse reads it, but with the lists that are values of its
// top-level object read element by element, each element parsed on its own when it is asked
// for: a request of hundreds of megabytes is then held only as the text it came in and one
// element at a time, where the whole document as values would take several times the text.
//
// The outline is the text with those lists' contents left out (`{"practices":[]}`) and is
// parsed whole. The text is JSON exactly when the outline parses and every element of every
// list does: the elements are what lies between the list's commas, so an outline and elements
// that read are a text that reads, and a text that reads cuts into them. Until every element
// has parsed, the text is only known not to be broken elsewhere.
class JsonOutline {
 public:
  // The outline of `text`, or nothing when the outline shows that it is no JSON. Keeps a view
  // of `text`, which must outlive it.
  [[nodiscard]] static std::optional<JsonOutline> parse(std::string_view text);

  // The outline's root: a text whose root is no object is its own outline, read whole.
  [[nodiscard]] JsonValue root() const { return document_.root(); }

  // How many of the root object's values are lists, numbered from 0 in the order of the text
  // (and of the root's iteration); in the outline each is empty.
  [[nodiscard]] std::size_t list_count() const { return lists_.size(); }

  // Parses the elements of list `list` one by one, in order, handing each to `visit`, valid
  // during that call only. False when one is no JSON; the ones after it are not looked at.
  bool each_element(std::size_t list, const std::function<void(const JsonValue&)>& visit);

 private:
  JsonOutline(std::string_view text, std::vector<std::size_t> lists, JsonDocument document);

  std::string_view text_;
  std::vector<std::size_t> lists_;        // where each list's contents begin in text_
  JsonDocument document_;                 // the outline, parsed
  simdjson::dom::parser element_parser_;  // reused for every element
};

}  // namespace quorvel
