#pragma once

#include <vector>

#include "records/practice_with_contacts.hpp"

namespace quorvel::bench {

inline constexpr int kPracticeCount = 5000;
inline constexpr int kContactsPerPractice = 10;

// The same pseudo-random workbook every run: 5,000 practices with 10 contacts each,
// names that sort in no particular insertion order, most contacts with an address.
std::vector<PracticeWithContacts> sample_practices();

}  // namespace quorvel::bench
