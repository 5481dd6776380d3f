#include "json/json_outline.hpp"

#include <string>
#include <utility>

namespace quorvel {

namespace {

// The position of the quote that closes the string opened at `open`, or the text's end when
// none does. What an escape means is the parser's to judge; here it only hides the next byte.
std::size_t string_end(std::string_view text, std::size_t open) {
  std::size_t at = open + 1;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '"') {
      return at;
    }
    at += c == '\\' ? 2 : 1;
  }
  return text.size();
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

struct Outline {
  std::string text;
  std::vector<std::string_view> elements;
};

// The outline of `text` and the elements it sets aside. Only brackets, commas and quotes are
// looked at: a text broken in any other way gives an outline or elements that do not parse.
// UTF-8 never holds these bytes inside a character, so no character is cut in two.
class Outliner {
 public:
  explicit Outliner(std::string_view text) : text_(text) {}

  Outline run() && {
    for (std::size_t at = 0; at < text_.size(); ++at) {
      switch (text_[at]) {
        case '"':
          at = string_end(text_, at);
          break;
        case '{':
        case '[':
          open(at);
          break;
        case ',':
          if (in_list_ && depth_ == 2) {
            set_aside(at);
          }
          break;
        case '}':
        case ']':
          close(at);
          break;
        default:
          break;
      }
    }
    outline_.append(text_.substr(copied_to_));
    return {std::move(outline_), std::move(elements_)};
  }

 private:
  void open(std::size_t at) {
    ++depth_;
    if (depth_ == 1) {
      root_is_object_ = text_[at] == '{';
    } else if (depth_ == 2 && root_is_object_ && text_[at] == '[') {
      in_list_ = true;
      list_first_ = elements_.size();
      outline_.append(text_.substr(copied_to_, at + 1 - copied_to_));
      copied_to_ = at + 1;
      element_start_ = at + 1;
    }
  }

  void close(std::size_t at) {
    if (in_list_ && depth_ == 2) {
      // `[]` holds no element; `[1,]` holds an empty one, which does not parse.
      if (elements_.size() > list_first_ ||
          !is_blank(text_.substr(element_start_, at - element_start_))) {
        set_aside(at);
      }
      in_list_ = false;
    }
    if (depth_ > 0) {
      --depth_;
    }
  }

  // The element from element_start_ to `end` (a comma or the list's end) goes; its number
  // stands in the outline instead.
  void set_aside(std::size_t end) {
    outline_.append(text_.substr(copied_to_, element_start_ - copied_to_));  // the comma
    elements_.push_back(text_.substr(element_start_, end - element_start_));
    outline_ += std::to_string(elements_.size() - 1);
    copied_to_ = end;
    element_start_ = end + 1;
  }

  std::string_view text_;
  std::string outline_;
  std::vector<std::string_view> elements_;
  std::size_t depth_ = 0;  // of the brackets open outside strings
  bool root_is_object_ = false;
  bool in_list_ = false;  // inside a list whose elements are set aside
  std::size_t list_first_ = 0;
  std::size_t element_start_ = 0;
  std::size_t copied_to_ = 0;  // the text before it is in the outline or set aside
};

}  // namespace

JsonOutline::JsonOutline(std::vector<std::string_view> elements, JsonDocument document)
    : elements_(std::move(elements)), document_(std::move(document)) {}

std::optional<JsonOutline> JsonOutline::parse(std::string_view text) {
  Outline outline = Outliner(text).run();
  std::optional<JsonDocument> document = JsonDocument::parse(outline.text);
  if (!document) {
    return std::nullopt;
  }
  return JsonOutline(std::move(outline.elements), *std::move(document));
}

std::size_t JsonOutline::element_number(const JsonValue& placeholder) {
  return placeholder.get_uint64().value_unsafe();
}

std::optional<JsonValue> JsonOutline::element(std::size_t number) {
  const std::string_view text = elements_.at(number);
  // A byte-order mark may open the whole text only.
  if (text.starts_with(kByteOrderMark)) {
    return std::nullopt;
  }
  return parse_json_into(element_parser_, text, false);
}

}  // namespace quorvel
