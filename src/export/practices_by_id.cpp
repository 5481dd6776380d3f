#include "export/practices_by_id.hpp"

namespace quorvel {

PracticesById::PracticesById(const std::vector<Practice>& practices) {
  for (const Practice& practice : practices) {
    if (practice.id) {
      by_id_.emplace(*practice.id, &practice);
    }
  }
}

const Practice& PracticesById::of(const Contact& contact) const {
  static const Practice kNone;
  const auto found = by_id_.find(contact.practice_id);
  return found == by_id_.end() ? kNone : *found->second;
}

}  // namespace quorvel
