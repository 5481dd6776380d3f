#include "records/change_done.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const ChangeDone& done) {
  records::append_fields_json(out, done);
}

}  // namespace quorvel
