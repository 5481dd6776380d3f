#include "records/duplicate_group.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const PracticeGroup& group) {
  records::append_fields_json(out, group);
}

void append_json(std::string& out, const ContactGroup& group) {
  records::append_fields_json(out, group);
}

void append_json(std::string& out, const Duplicates& duplicates) {
  records::append_fields_json(out, duplicates);
}

void append_json(std::string& out, const ImportDuplicates& counts) {
  records::append_fields_json(out, counts);
}

}  // namespace quorvel
