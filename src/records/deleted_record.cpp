#include "records/deleted_record.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const DeletedRecord& record) {
  records::append_fields_json(out, record);
}

}  // namespace quorvel
