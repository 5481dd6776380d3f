#include "records/timeline_entry.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const TimelineEntry& entry) {
  records::append_fields_json(out, entry);
}

}  // namespace quorvel
