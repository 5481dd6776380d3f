#include "records/activity.hpp"

#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

void append_json(std::string& out, const PlannedStep& step) {
  records::append_fields_json(out, step);
}

void append_json(std::string& out, const Activity& activity) {
  records::append_fields_json(out, activity);
}

Result<Activity> read_activity(const JsonValue& value) {
  return records::reading([&] { return records::read_fields<Activity>(value, nullptr); });
}

}  // namespace quorvel
