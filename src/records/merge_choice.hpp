#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "json/json_value.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

// Which of the merged records gives a field of the record kept: its key and the record's
// identifier.
struct FieldWinner {
  std::string field;
  std::int64_t from = 0;

  bool operator==(const FieldWinner&) const = default;
};

template <>
struct records::Shape<FieldWinner> {
  static constexpr const char* kName = "a FieldWinner";
  static constexpr std::size_t kJsonRoom = 32;
  static constexpr std::tuple kFields{
      Field{"field", &FieldWinner::field},
      Field{"from", &FieldWinner::from},
  };
};

Result<std::vector<FieldWinner>> read_field_winners(const JsonValue& value);

}  // namespace quorvel
