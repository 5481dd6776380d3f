#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "records/field.hpp"
#include "records/record_json.hpp"

namespace quorvel {

// What the import of a preview's sheets stored: the practices whose names were new, and their
// contacts. No practice stored means there was nothing new to import.
struct ImportOutcome {
  std::int64_t practices = 0;
  std::int64_t contacts = 0;
};

template <>
struct records::Shape<ImportOutcome> {
  static constexpr std::size_t kJsonRoom = 48;
  static constexpr std::tuple kFields{
      Field{"practices", &ImportOutcome::practices},
      Field{"contacts", &ImportOutcome::contacts},
  };
};

}  // namespace quorvel
