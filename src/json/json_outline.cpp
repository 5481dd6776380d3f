#include "json/json_outline.hpp"

#include <cstring>
#include <string>
#include <utility>

namespace quorvel {

namespace {

// Only brackets, commas and quotes are looked at here: a text broken in any other way gives an
// outline or elements that do not parse. UTF-8 never holds these bytes inside a character, so
// no character is cut in two.

// The position of the quote that closes the string opened at `open`, or the text's end when
// none does: the first quote after it behind an even run of backslashes (each backslash hides
// the byte after it; what the escape means is the parser's to judge). Most of a request's bytes
// are inside strings, which memchr crosses many bytes at a time.
std::size_t string_end(std::string_view text, std::size_t open) {
  std::size_t from = open + 1;
  while (from < text.size()) {
    const void* found = std::memchr(text.data() + from, '"', text.size() - from);
    if (found == nullptr) {
      break;
    }
    const auto quote = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
    std::size_t backslashes = 0;
    while (quote - backslashes > open + 1 && text[quote - backslashes - 1] == '\\') {
      ++backslashes;
    }
    if (backslashes % 2 == 0) {
      return quote;
    }
    from = quote + 1;
  }
  return text.size();
}

bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// Walks `text` from `begin`, stepping over strings, and calls `structural(at)` at each bracket
// and comma outside them; it answers where the walk goes on from: `at`, or `text.size()` to stop.
template <typename Structural>
void walk(std::string_view text, std::size_t begin, Structural&& structural) {
  for (std::size_t at = begin; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      at = string_end(text, at);
    } else if (c == '{' || c == '[' || c == ',' || c == '}' || c == ']') {
      at = structural(at);
    }
  }
}

// Cuts the list whose contents begin at `begin` at its commas, calling `element(piece)` for
// each piece, and answers the position of the bracket that closes it (the text's end when none
// does). `element` answers false to stop; the list's end is then not looked for.
template <typename Element>
std::size_t cut_list(std::string_view text, std::size_t begin, Element&& element) {
  std::size_t depth = 0;
  std::size_t start = begin;
  std::size_t close = text.size();
  walk(text, begin, [&](std::size_t at) {
    const char c = text[at];
    if (c == '{' || c == '[') {
      ++depth;
    } else if (depth > 0) {
      depth -= c == ',' ? 0 : 1;
    } else if (c == ',') {
      if (!element(text.substr(start, at - start))) {
        return text.size();
      }
      start = at + 1;
    } else {
      // `[]` holds no element; `[1,]` holds an empty one, which does not parse.
      const std::string_view last = text.substr(start, at - start);
      if ((start == begin && is_blank(last)) || element(last)) {
        close = at;
      }
      return text.size();
    }
    return at;
  });
  return close;
}

}  // namespace

JsonOutline::JsonOutline(std::string_view text, std::vector<std::size_t> lists,
                         JsonDocument document)
    : text_(text), lists_(std::move(lists)), document_(std::move(document)) {}

std::optional<JsonOutline> JsonOutline::parse(std::string_view text) {
  std::string outline;
  std::vector<std::size_t> lists;
  std::size_t depth = 0;
  bool root_is_object = false;
  std::size_t copied_to = 0;  // the text before it is in the outline or left out
  walk(text, 0, [&](std::size_t at) {
    const char c = text[at];
    if (c == ',') {
      return at;
    }
    if (c == '}' || c == ']') {
      depth -= depth > 0 ? 1 : 0;
      return at;
    }
    ++depth;
    if (depth == 1) {
      root_is_object = c == '{';
    } else if (depth == 2 && root_is_object && c == '[') {
      // The list's contents are left out; its closing bracket, whichever it is, stays.
      lists.push_back(at + 1);
      outline.append(text.substr(copied_to, at + 1 - copied_to));
      copied_to = cut_list(text, at + 1, [](std::string_view /*element*/) { return true; });
      --depth;
      return copied_to;
    }
    return at;
  });
  outline.append(text.substr(std::min(copied_to, text.size())));
  std::optional<JsonDocument> document = JsonDocument::parse(outline);
  if (!document) {
    return std::nullopt;
  }
  return JsonOutline(text, std::move(lists), *std::move(document));
}

bool JsonOutline::each_element(std::size_t list,
                               const std::function<void(const JsonValue&)>& visit) {
  bool all_parsed = true;
  cut_list(text_, lists_.at(list), [&](std::string_view piece) {
    // A byte-order mark may open the whole text only.
    const std::optional<JsonValue> element = piece.starts_with(kByteOrderMark)
                                                 ? std::nullopt
                                                 : parse_json_into(element_parser_, piece, false);
    if (!element) {
      all_parsed = false;
      return false;
    }
    visit(*element);
    return true;
  });
  return all_parsed;
}

}  // namespace quorvel
