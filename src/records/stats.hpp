#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "records/field.hpp"

namespace quorvel {

// How many practices one category holds.
struct CategoryCount {
  std::string category;
  std::int64_t count = 0;

  bool operator==(const CategoryCount&) const = default;
};

template <>
struct records::Shape<CategoryCount> {
  static constexpr std::size_t kJsonRoom = 48;
  static constexpr std::tuple kFields{
      Field{"category", &CategoryCount::category},
      Field{"count", &CategoryCount::count},
  };
};

// The running totals of the header and the practices per category. Its keys are written
// in alphabetical order.
struct Stats {
  std::vector<CategoryCount> categories;
  std::int64_t sent = 0;
  std::int64_t total_contacts = 0;
  std::int64_t total_practices = 0;
  std::int64_t with_email = 0;

  bool operator==(const Stats&) const = default;
};

template <>
struct records::Shape<Stats> {
  static constexpr std::size_t kJsonRoom = 128;
  static constexpr std::tuple kFields{
      Field{"categories", &Stats::categories},
      Field{"sent", &Stats::sent},
      Field{"total_contacts", &Stats::total_contacts},
      Field{"total_practices", &Stats::total_practices},
      Field{"with_email", &Stats::with_email},
  };
};

void append_json(std::string& out, const CategoryCount& count);
void append_json(std::string& out, const Stats& stats);

}  // namespace quorvel
