#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "records/field.hpp"
#include "records/record_json.hpp"

namespace quorvel {

// What the mapping step shows of a sheet: its headers, each column's field (the mapping
// chosen for it, else the one remembered for these headers, else the guesses; `source` says
// which: "chosen", "remembered" or "guessed"), the first data rows as texts, and the practice
// and category chosen, empty when none was.
struct SheetColumns {
  std::vector<std::string> headers;
  std::vector<std::string> fields;
  std::vector<std::vector<std::string>> rows;
  std::string source;
  std::string all_in;
  std::string category;
};

template <>
struct records::Shape<SheetColumns> {
  static constexpr std::size_t kJsonRoom = 96;
  static constexpr std::tuple kFields{
      Field{"headers", &SheetColumns::headers}, Field{"fields", &SheetColumns::fields},
      Field{"rows", &SheetColumns::rows},       Field{"source", &SheetColumns::source},
      Field{"all_in", &SheetColumns::all_in},   Field{"category", &SheetColumns::category},
  };
};

// How many data rows the mapping step shows.
inline constexpr std::size_t kMappingRowsShown = 5;

}  // namespace quorvel
