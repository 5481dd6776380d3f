#pragma once

#include <simdjson.h>

#include <memory>
#include <optional>
#include <string_view>

#include "json/json_value.hpp"

namespace quorvel {

// A byte-order mark may open a UTF-8 text (RFC 8259, section 8.1); it is no part of the value.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One JSON text read whole and strictly (RFC 8259): exactly one value, valid UTF-8, no
// unescaped control characters, nothing after the value but whitespace. Its values are
// views into the document and stay valid as long as it does.
class JsonDocument {
 public:
  // The document, or nothing when the text is no JSON.
  [[nodiscard]] static std::optional<JsonDocument> parse(std::string_view text);

  [[nodiscard]] JsonValue root() const { return root_; }

 private:
  JsonDocument(std::unique_ptr<simdjson::dom::parser> parser, JsonValue root);

  // The values point into the parser's buffers, which must not move: it is kept on the heap.
  std::unique_ptr<simdjson::dom::parser> parser_;
  JsonValue root_;
};

// Reads `text` as JsonDocument::parse does, into `parser`, whose buffers hold the value until
// it parses again: one parser reused for many texts reuses its memory. `padded` says that
// simdjson::SIMDJSON_PADDING readable bytes follow the text, which spares a copy of it.
[[nodiscard]] std::optional<JsonValue> parse_json_into(simdjson::dom::parser& parser,
                                                       std::string_view text, bool padded);

// The value under `key` in `object`; when the key is given more than once, the last one
// counts, as when the object is read into a map.
[[nodiscard]] std::optional<JsonValue> find_key(simdjson::dom::object object, std::string_view key);

// The kind of the value as errors name it: "null", "boolean", "number", "string", "array"
// or "object".
[[nodiscard]] const char* json_type_name(const JsonValue& value);

}  // namespace quorvel
