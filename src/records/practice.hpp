/*
 * Holds one practice and the field table from which its JSON, its reading and its SQL are derived.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "json/json_value.hpp"
#include "records/field.hpp"
#include "result/result.hpp"

namespace quorvel {

struct Practice {
  // `records::save` inserts a new row when this is empty and updates the row it names when it is
  // set.
  std::optional<std::int64_t> id;
  std::string name;
  std::string type_;
  std::string veeva_id;
  std::string phone;
  std::string street;
  std::string city;
  std::string state;
  std::string zip;
  std::string category;
  std::string notes;

  bool operator==(const Practice&) const = default;
};

template <>
struct records::Shape<Practice> {
  static constexpr const char* kName = "a Practice";
  static constexpr const char* kTable = "practices";
  // A first reservation for the output text, not a limit: a longer practice makes the string grow.
  static constexpr std::size_t kJsonRoom = 256;
  // The order counts: JSON keys, values sent as an array, and SQL columns with their parameters
  // follow it.
  static constexpr std::tuple kFields{
      Field{"id", &Practice::id, Column::kKey},
      Field{"name", &Practice::name},
      Field{"type_", &Practice::type_},
      Field{"veeva_id", &Practice::veeva_id},
      Field{"phone", &Practice::phone},
      Field{"street", &Practice::street},
      Field{"city", &Practice::city},
      Field{"state", &Practice::state},
      Field{"zip", &Practice::zip},
      Field{"category", &Practice::category},
      Field{"notes", &Practice::notes},
  };
};

void append_json(std::string& out, const Practice& practice);
Result<Practice> read_practice(const JsonValue& value);

}  // namespace quorvel
