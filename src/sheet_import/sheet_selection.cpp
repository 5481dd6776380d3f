#include "sheet_import/sheet_reading.hpp"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "sheet_import/letter_case.hpp"
#include "sheet_import/white_space.hpp"

namespace quorvel {

std::string stored_name_key(std::string_view name) {
  const std::string lower = sheet_import::lower_case(name);
  return std::string(sheet_import::trim_white_space(lower));
}

std::size_t contact_count(const std::vector<PracticeWithContacts>& groups) {
  // The typed zero makes the sum a std::size_t; a plain 0 would add up in int.
  return std::accumulate(groups.begin(), groups.end(), std::size_t{0},
                         [](std::size_t sum, const PracticeWithContacts& group) {
                           return sum + group.contacts.size();
                         });
}

Result<std::vector<PracticeWithContacts>> practices_of(const std::vector<SheetRead>& sheets,
                                                       const std::vector<std::size_t>& indices) {
  std::vector<PracticeWithContacts> groups;
  for (const std::size_t index : indices) {
    if (index >= sheets.size()) {
      // Indices count from 0 and the message from 1: index 3 in a file of three sheets reports
      // sheet 4.
      return Error{"the file has no sheet " + std::to_string(index + 1)};
    }
    const std::vector<PracticeWithContacts>& practices = sheets[index].practices;
    // The groups are copied, so the sheets stay intact and an index given twice adds its groups
    // twice.
    groups.insert(groups.end(), practices.begin(), practices.end());
  }
  return groups;
}

std::vector<PracticeWithContacts> groups_not_stored(std::vector<PracticeWithContacts> groups,
                                                    const std::vector<std::string>& stored_names) {
  std::unordered_set<std::string> stored;
  stored.reserve(stored_names.size());
  for (const std::string& name : stored_names) {
    stored.insert(stored_name_key(name));
  }
  std::erase_if(groups, [&](const PracticeWithContacts& group) {
    return stored.contains(stored_name_key(group.practice.name));
  });
  return groups;
}

}  // namespace quorvel
