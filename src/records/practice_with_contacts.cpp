#include "records/practice_with_contacts.hpp"

#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

void append_json(std::string& out, const PracticeWithContacts& entry) {
  records::append_fields_json(out, entry);
}

Result<std::vector<PracticeWithContacts>> read_practices_with_contacts(const JsonValue& value) {
  return records::reading([&] { return records::read_list<PracticeWithContacts>(value, nullptr); });
}

Result<PracticeWithContacts> read_practice_with_contacts_at(const JsonValue& value,
                                                            std::size_t position) {
  return records::reading([&] {
    const records::ValuePath path{nullptr, nullptr, position};
    return records::read_value<PracticeWithContacts>(value, &path);
  });
}

}  // namespace quorvel
