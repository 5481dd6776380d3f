#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "records/field.hpp"

namespace quorvel {

// What a change that can be taken back did: the number that takes it back, and how many
// practices and contacts it changed or deleted.
struct ChangeDone {
  std::int64_t undo = 0;
  std::int64_t practices = 0;
  std::int64_t contacts = 0;

  bool operator==(const ChangeDone&) const = default;
};

template <>
struct records::Shape<ChangeDone> {
  static constexpr std::size_t kJsonRoom = 80;
  static constexpr std::tuple kFields{
      Field{"undo", &ChangeDone::undo},
      Field{"practices", &ChangeDone::practices},
      Field{"contacts", &ChangeDone::contacts},
  };
};

void append_json(std::string& out, const ChangeDone& done);

}  // namespace quorvel
