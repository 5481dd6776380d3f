#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/contact.hpp"
#include "records/practice.hpp"

// Groups of records that are likely one record stored more than once. Each record is put
// under its keys in hash tables and the records sharing a key are joined, so the work grows
// with the number of records, never with the number of pairs.
namespace quorvel::duplicates {

// Why records were grouped, strongest first.
inline constexpr const char* kSameOutsideId = "same_outside_id";
inline constexpr const char* kSamePhone = "same_phone";
inline constexpr const char* kSameCity = "same_city";
inline constexpr const char* kSameEmail = "same_email";
inline constexpr const char* kSameNameSamePractice = "same_name_same_practice";
inline constexpr const char* kSameNameDuplicatePractices = "same_name_duplicate_practices";

struct Group {
  std::vector<std::size_t> members;  // positions in the records given, in their order
  std::vector<std::string> why;      // strongest first
  int strength = 0;
};

// Practices of one name (practice_name_key) in one city, or with one phone or one outside-CRM
// identifier. Strongest group first.
std::vector<Group> practice_groups(std::span<const Practice> practices);

// Which practice stands for each practice that has duplicates: a contact's name is compared
// across the practices of one group as within one practice.
using PracticeStandIns = std::unordered_map<std::int64_t, std::int64_t>;

// Contacts of one e-mail address, or of one first and last name in one practice or in
// practices of one group. Strongest group first.
std::vector<Group> contact_groups(std::span<const Contact> contacts,
                                  const PracticeStandIns& stand_ins);

// The groups left when those the user said were no duplicates are set aside: a group all of
// whose records are in one dismissed set. A group that gained a record is shown again.
std::vector<Group> without_dismissed(std::vector<Group> groups,
                                     std::span<const std::int64_t> ids_by_position,
                                     std::span<const std::vector<std::int64_t>> dismissed);

}  // namespace quorvel::duplicates
