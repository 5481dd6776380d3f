#include "records/merge_choice.hpp"

#include "records/record_reader.hpp"

namespace quorvel {

Result<std::vector<FieldWinner>> read_field_winners(const JsonValue& value) {
  return records::reading(
      [&] { return records::read_value<std::vector<FieldWinner>>(value, nullptr); });
}

}  // namespace quorvel
