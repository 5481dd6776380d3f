#include "duplicates/duplicate_groups.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <string_view>
#include <tuple>
#include <unordered_set>
#include <utility>

#include "duplicates/match_keys.hpp"

namespace quorvel::duplicates {
namespace {

// Disjoint sets of positions, joined by shared keys.
class Joins {
 public:
  explicit Joins(std::size_t count) : parent_(count) {
    std::iota(parent_.begin(), parent_.end(), std::size_t{0});
  }

  std::size_t root(std::size_t at) {
    while (parent_[at] != at) {
      parent_[at] = parent_[parent_[at]];
      at = parent_[at];
    }
    return at;
  }

  void join(std::size_t a, std::size_t b) {
    a = root(a);
    b = root(b);
    if (a != b) {
      parent_[std::max(a, b)] = std::min(a, b);
    }
  }

 private:
  std::vector<std::size_t> parent_;
};

// A reason and how much it weighs; a group's strength is the sum of its distinct reasons'.
struct Reason {
  const char* code;
  int weight;
};

// The records that share one key, and the reasons (bits numbered as the reasons' table) why
// sharing it makes them likely one.
struct Bucket {
  std::vector<std::size_t> members;
  unsigned reasons = 0;
};

// Records put under keys, and the buckets of those that share one. The keys are sorted
// rather than hashed into a table: one pass over a sorted array stays in the processor's
// cache where a table of a hundred thousand keys would miss it at almost every look-up.
class Buckets {
 public:
  // `keys`: about how many keys will be added.
  explicit Buckets(std::size_t keys) { entries_.reserve(keys); }

  // Puts record `at` under `key` for the reason numbered `reason`; an empty key is no key.
  void add(std::size_t reason, std::string key, std::size_t at) {
    if (key.empty()) {
      return;
    }
    const std::size_t hash = std::hash<std::string>{}(key);
    entries_.push_back({hash, reason, std::move(key), at});
  }

  // Sorts the keys and makes the buckets of those shared; records are added before.
  void close() {
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      return std::tie(a.hash, a.reason, a.key, a.at) < std::tie(b.hash, b.reason, b.key, b.at);
    });
    for (std::size_t start = 0; start < entries_.size();) {
      std::size_t end = start + 1;
      while (end < entries_.size() && entries_[end].hash == entries_[start].hash &&
             entries_[end].reason == entries_[start].reason &&
             entries_[end].key == entries_[start].key) {
        ++end;
      }
      if (end - start > 1) {
        Bucket& bucket = shared_.emplace_back();
        bucket.reasons = 1U << entries_[start].reason;
        for (std::size_t at = start; at < end; ++at) {
          bucket.members.push_back(entries_[at].at);
        }
      }
      start = end;
    }
    entries_.clear();
  }

  [[nodiscard]] const std::vector<Bucket>& shared() const { return shared_; }
  std::vector<Bucket>& shared() { return shared_; }

 private:
  struct Entry {
    std::size_t hash;
    std::size_t reason;
    std::string key;
    std::size_t at;
  };
  std::vector<Entry> entries_;
  std::vector<Bucket> shared_;
};

// The groups of records that share a bucket, each with the reasons of its buckets, strongest
// group first; `sort_key(position)` orders groups of equal strength, and so the answer
// never depends on the hash tables' order.
template <typename SortKey>
std::vector<Group> grouped(std::size_t count, const Buckets& buckets,
                           std::span<const Reason> reasons, SortKey&& sort_key) {
  Joins joins(count);
  for (const Bucket& bucket : buckets.shared()) {
    for (const std::size_t member : bucket.members) {
      joins.join(bucket.members.front(), member);
    }
  }
  std::vector<unsigned> reasons_of(count, 0);
  for (const Bucket& bucket : buckets.shared()) {
    reasons_of[joins.root(bucket.members.front())] |= bucket.reasons;
  }
  constexpr std::size_t kNoGroup = SIZE_MAX;
  std::vector<std::size_t> group_of(count, kNoGroup);
  std::vector<Group> groups;
  for (std::size_t at = 0; at < count; ++at) {
    const std::size_t root = joins.root(at);
    if (reasons_of[root] == 0) {
      continue;
    }
    if (group_of[root] == kNoGroup) {
      group_of[root] = groups.size();
      Group& group = groups.emplace_back();
      for (std::size_t reason = 0; reason < reasons.size(); ++reason) {
        if ((reasons_of[root] & (1U << reason)) != 0) {
          group.why.emplace_back(reasons[reason].code);
          group.strength += reasons[reason].weight;
        }
      }
    }
    groups[group_of[root]].members.push_back(at);
  }
  std::sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) {
    if (a.strength != b.strength) {
      return a.strength > b.strength;
    }
    if (a.members.size() != b.members.size()) {
      return a.members.size() > b.members.size();
    }
    return sort_key(a.members.front()) < sort_key(b.members.front());
  });
  return groups;
}

enum PracticeReason : std::uint8_t { kOutsideIdReason, kPhoneReason, kCityReason };
constexpr std::array<Reason, 3> kPracticeReasons{
    {{kSameOutsideId, 4}, {kSamePhone, 2}, {kSameCity, 1}}};

// A shared name is first put under kNameSamePracticeReason and then told apart by its
// members' practices.
enum ContactReason : std::uint8_t {
  kEmailReason,
  kNameSamePracticeReason,
  kNameDuplicatePracticesReason
};
constexpr std::array<Reason, 3> kContactReasons{
    {{kSameEmail, 4}, {kSameNameSamePractice, 2}, {kSameNameDuplicatePractices, 1}}};

}  // namespace

std::vector<Group> practice_groups(std::span<const Practice> practices) {
  Buckets buckets(practices.size() * 3);
  std::vector<std::string> names(practices.size());
  for (std::size_t at = 0; at < practices.size(); ++at) {
    const Practice& practice = practices[at];
    names[at] = practice_name_key(practice.name);
    if (names[at].empty()) {
      continue;
    }
    const std::string named = names[at] + '\x1e';
    const auto under = [&](std::size_t reason, const std::string& key) {
      if (!key.empty()) {
        buckets.add(reason, named + key, at);
      }
    };
    under(kOutsideIdReason, exact_key(practice.veeva_id));
    under(kPhoneReason, phone_key(practice.phone));
    under(kCityReason, folded_words(practice.city));
  }
  buckets.close();
  return grouped(practices.size(), buckets, kPracticeReasons,
                 [&](std::size_t at) { return std::pair(names[at], practices[at].id); });
}

std::vector<Group> contact_groups(std::span<const Contact> contacts,
                                  const PracticeStandIns& stand_ins) {
  Buckets buckets(contacts.size() * 2);
  std::vector<std::string> names(contacts.size());
  for (std::size_t at = 0; at < contacts.size(); ++at) {
    const Contact& contact = contacts[at];
    buckets.add(kEmailReason, exact_key(contact.email), at);
    const std::string first = folded_words(contact.first_name);
    const std::string last = folded_words(contact.last_name);
    names[at].append(last).append(1, '\x1e').append(first);
    if (first.empty() || last.empty()) {
      continue;
    }
    const auto stand_in = stand_ins.find(contact.practice_id);
    const std::int64_t practice =
        stand_in == stand_ins.end() ? contact.practice_id : stand_in->second;
    buckets.add(kNameSamePracticeReason, names[at] + '\x1e' + std::to_string(practice), at);
  }
  // A shared name may be shared in one practice, across the practices of a group, or both.
  buckets.close();
  for (Bucket& bucket : buckets.shared()) {
    if (bucket.reasons != 1U << kNameSamePracticeReason) {
      continue;
    }
    std::unordered_set<std::int64_t> practices;
    for (const std::size_t member : bucket.members) {
      practices.insert(contacts[member].practice_id);
    }
    bucket.reasons = 0;
    if (practices.size() < bucket.members.size()) {
      bucket.reasons |= 1U << kNameSamePracticeReason;
    }
    if (practices.size() > 1) {
      bucket.reasons |= 1U << kNameDuplicatePracticesReason;
    }
  }
  return grouped(contacts.size(), buckets, kContactReasons,
                 [&](std::size_t at) { return std::pair(names[at], contacts[at].id); });
}

std::vector<Group> without_dismissed(std::vector<Group> groups,
                                     std::span<const std::int64_t> ids_by_position,
                                     std::span<const std::vector<std::int64_t>> dismissed) {
  std::unordered_map<std::int64_t, std::vector<std::size_t>> sets_of;
  std::vector<std::unordered_set<std::int64_t>> sets;
  sets.reserve(dismissed.size());
  for (const std::vector<std::int64_t>& ids : dismissed) {
    for (const std::int64_t id : ids) {
      sets_of[id].push_back(sets.size());
    }
    sets.emplace_back(ids.begin(), ids.end());
  }
  const auto is_dismissed = [&](const Group& group) {
    const auto first = sets_of.find(ids_by_position[group.members.front()]);
    if (first == sets_of.end()) {
      return false;
    }
    return std::any_of(first->second.begin(), first->second.end(), [&](std::size_t set) {
      return std::all_of(group.members.begin(), group.members.end(), [&](std::size_t member) {
        return sets[set].contains(ids_by_position[member]);
      });
    });
  };
  std::erase_if(groups, is_dismissed);
  return groups;
}

}  // namespace quorvel::duplicates
