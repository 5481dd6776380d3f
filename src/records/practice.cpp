/*
 * Turns a Practice into JSON and back by walking its Shape; a ReadError thrown on a bad value
 * comes out as the Error.
 */
#include "records/practice.hpp"

#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

void append_json(std::string& out, const Practice& practice) {
  records::append_fields_json(out, practice);
}

Result<Practice> read_practice(const JsonValue& value) {
  return records::reading([&] { return records::read_fields<Practice>(value, nullptr); });
}

}  // namespace quorvel
