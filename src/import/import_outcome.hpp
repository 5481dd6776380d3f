#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "records/field.hpp"
#include "records/record_json.hpp"

namespace quorvel {

// What the import of a preview's sheets stored: the practices whose names were new; the
// contacts, of new and of stored practices; the stored practices that gained contacts; and
// the stored records whose empty fields were filled. All of them 0: nothing was new.
struct ImportOutcome {
  std::int64_t practices = 0;
  std::int64_t contacts = 0;
  std::int64_t added_to = 0;
  std::int64_t filled = 0;
};

template <>
struct records::Shape<ImportOutcome> {
  static constexpr std::size_t kJsonRoom = 80;
  static constexpr std::tuple kFields{
      Field{"practices", &ImportOutcome::practices},
      Field{"contacts", &ImportOutcome::contacts},
      Field{"added_to", &ImportOutcome::added_to},
      Field{"filled", &ImportOutcome::filled},
  };
};

}  // namespace quorvel
