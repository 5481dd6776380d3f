#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "records/contact.hpp"
#include "records/practice.hpp"

namespace quorvel {

// The practices of an export by identifier, for finding each contact's own; a contact whose
// practice is not among them gets an empty one. Holds pointers into `practices`.
class PracticesById {
 public:
  explicit PracticesById(const std::vector<Practice>& practices);
  [[nodiscard]] const Practice& of(const Contact& contact) const;

 private:
  std::unordered_map<std::int64_t, const Practice*> by_id_;
};

}  // namespace quorvel
