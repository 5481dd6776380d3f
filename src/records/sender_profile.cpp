#include "records/sender_profile.hpp"

#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

void append_json(std::string& out, const SenderProfile& profile) {
  records::append_fields_json(out, profile);
}

Result<SenderProfile> read_sender_profile(const JsonValue& value) {
  return records::reading([&] { return records::read_fields<SenderProfile>(value, nullptr); });
}

}  // namespace quorvel
