#include "json/json_document.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <new>
#include <string>
#include <system_error>
#include <utility>

namespace quorvel {

namespace {

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Whether an integer token (an optional minus sign, then digits) lies outside both the signed
// and the unsigned 64-bit range.
bool beyond_64_bits(std::string_view token) {
  const char* const end = token.data() + token.size();
  std::from_chars_result read{};
  if (token.starts_with('-')) {
    std::int64_t value = 0;
    read = std::from_chars(token.data(), end, value);
  } else {
    std::uint64_t value = 0;
    read = std::from_chars(token.data(), end, value);
  }
  return read.ec == std::errc::result_out_of_range;
}

// The text with every integer too large for 64 bits given a fraction, or nothing when it has
// none. JavaScript writes integers in full up to 1e21 (2**64 as 18446744073709552000), and
// the parser refuses those beyond 64 bits as integers; with a fraction they read as the
// floating-point number they stand for.
std::optional<std::string> long_integers_as_floats(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 16);
  bool widened = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = at + 1;
    if (text[at] == '"') {
      while (end < text.size() && text[end] != '"') {
        end += text[end] == '\\' ? 2 : 1;
      }
      end = std::min(end + 1, text.size());
      out.append(text.substr(at, end - at));
    } else if (text[at] == '-' || is_digit(text[at])) {
      while (end < text.size() && is_digit(text[end])) {
        ++end;
      }
      const std::string_view integer = text.substr(at, end - at);
      const bool has_fraction_or_exponent =
          end < text.size() && (text[end] == '.' || text[end] == 'e' || text[end] == 'E');
      out.append(integer);
      if (!has_fraction_or_exponent && beyond_64_bits(integer)) {
        out += ".0";
        widened = true;
      }
    } else {
      out.push_back(text[at]);
    }
    at = end;
  }
  if (!widened) {
    return std::nullopt;
  }
  return out;
}

}  // namespace

JsonDocument::JsonDocument(std::unique_ptr<simdjson::dom::parser> parser, JsonValue root)
    : parser_(std::move(parser)), root_(root) {}

std::optional<JsonValue> parse_json_into(simdjson::dom::parser& parser, std::string_view text,
                                         bool padded) {
  if (text.starts_with(kByteOrderMark)) {
    text.remove_prefix(kByteOrderMark.size());
  }
  // Nesting is bounded by the text's length only: each level takes at least two bytes, and
  // nothing that reads the values follows the nesting by recursion. The parser's stack for
  // the levels is reserved, not touched, beyond the depth the text reaches. A parser that
  // already has the room keeps its buffers.
  const std::size_t depth = text.size() / 2 + 1;
  if ((parser.capacity() < text.size() || parser.max_depth() < depth) &&
      parser.allocate(std::max(parser.capacity(), text.size()),
                      std::max(parser.max_depth(), depth)) == simdjson::MEMALLOC) {
    throw std::bad_alloc();
  }
  JsonValue root;
  simdjson::error_code error = parser.parse(text.data(), text.size(), !padded).get(root);
  if (error == simdjson::NUMBER_ERROR) {
    if (const std::optional<std::string> widened = long_integers_as_floats(text)) {
      error = parser.parse(*widened).get(root);
    }
  }
  if (error == simdjson::MEMALLOC) {
    throw std::bad_alloc();
  }
  if (error != simdjson::SUCCESS) {
    return std::nullopt;
  }
  return root;
}

std::optional<JsonDocument> JsonDocument::parse(std::string_view text) {
  auto parser = std::make_unique<simdjson::dom::parser>();
  const std::optional<JsonValue> root = parse_json_into(*parser, text, false);
  if (!root) {
    return std::nullopt;
  }
  return JsonDocument(std::move(parser), *root);
}

std::optional<JsonValue> find_key(simdjson::dom::object object, std::string_view key) {
  std::optional<JsonValue> found;
  for (const simdjson::dom::key_value_pair field : object) {
    if (field.key == key) {
      found = field.value;
    }
  }
  return found;
}

const char* json_type_name(const JsonValue& value) {
  switch (value.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
      return "null";
    case simdjson::dom::element_type::BOOL:
      return "boolean";
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
    case simdjson::dom::element_type::DOUBLE:
      return "number";
    case simdjson::dom::element_type::STRING:
      return "string";
    case simdjson::dom::element_type::ARRAY:
      return "array";
    case simdjson::dom::element_type::OBJECT:
      return "object";
  }
  return "unknown";
}

}  // namespace quorvel
