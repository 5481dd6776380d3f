#pragma once

// A value inside a parsed JSON text (json_document.hpp holds the text it lives in), declared
// here so that headers which only name it stay clear of the parser's large header.
namespace simdjson::dom {
class element;
}  // namespace simdjson::dom

namespace quorvel {

using JsonValue = simdjson::dom::element;

}  // namespace quorvel
