/*
 * Writes and reads a contact's JSON by walking the field list in its Shape, so no field is named
 * here.
 */
#include "records/contact.hpp"

#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

void append_json(std::string& out, const Contact& contact) {
  records::append_fields_json(out, contact);
}

Result<Contact> read_contact(const JsonValue& value) {
  return records::reading([&] { return records::read_fields<Contact>(value, nullptr); });
}

}  // namespace quorvel
