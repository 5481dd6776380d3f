#include "commands/record_kinds.hpp"

#include <unordered_set>

namespace quorvel {

const char* table_of_kind(const std::string& kind) {
  if (kind == kKindPractices) {
    return "practices";
  }
  if (kind == kKindContacts) {
    return "contacts";
  }
  return nullptr;
}

std::optional<Error> refused_group(const std::vector<std::int64_t>& ids) {
  if (ids.size() < 2) {
    return Error{"a group of duplicates needs at least two records"};
  }
  std::unordered_set<std::int64_t> seen;
  for (const std::int64_t id : ids) {
    if (!seen.insert(id).second) {
      return Error{"the identifier " + std::to_string(id) + " is named twice"};
    }
  }
  return std::nullopt;
}

}  // namespace quorvel
