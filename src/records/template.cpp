/*
 * Converts a Template to and from JSON through its Shape; reading needs every text field, while
 * `id` may be absent or null.
 */
#include "records/template.hpp"

#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

void append_json(std::string& out, const Template& template_) {
  records::append_fields_json(out, template_);
}

Result<Template> read_template(const JsonValue& value) {
  return records::reading([&] { return records::read_fields<Template>(value, nullptr); });
}

}  // namespace quorvel
