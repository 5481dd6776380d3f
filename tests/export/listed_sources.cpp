#include "tests/export/listed_sources.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "export/practices_by_id.hpp"
#include "tests/support/result_text.hpp"
#include "tests/support/scratch_folder.hpp"

namespace quorvel::testing {

PracticeWithContacts practice_with(const std::string& name, const std::string& category,
                                   std::vector<Contact> contacts) {
  PracticeWithContacts entry;
  entry.practice.name = name;
  entry.practice.category = category;
  entry.contacts = std::move(contacts);
  return entry;
}

WorkbookSource listed_practices(const std::vector<PracticeWithContacts>& practices,
                                const std::vector<FieldLogLine>& activities) {
  WorkbookSource source;
  source.categories = [&practices] {
    std::vector<std::string> categories;
    for (const PracticeWithContacts& entry : practices) {
      if (std::find(categories.begin(), categories.end(), entry.practice.category) ==
          categories.end()) {
        categories.push_back(entry.practice.category);
      }
    }
    return categories;
  };
  source.practices_of = [&practices](const std::string& category,
                                     const std::function<void(const PracticeWithContacts&)>& each) {
    for (const PracticeWithContacts& entry : practices) {
      if (entry.practice.category == category) {
        each(entry);
      }
    }
  };
  if (!activities.empty()) {
    source.activities = [&activities](const std::function<void(const FieldLogLine&)>& each) {
      std::for_each(activities.begin(), activities.end(), each);
    };
  }
  return source;
}

ContactSource listed_contacts(const std::vector<Contact>& contacts,
                              const std::vector<Practice>& practices) {
  return [&contacts, &practices](const std::function<void(const CsvContact&)>& each) {
    const PracticesById practice_of(practices);
    for (const Contact& contact : contacts) {
      const Practice& practice = practice_of.of(contact);
      each(CsvContact{contact, practice.street, practice.zip});
    }
  };
}

std::string contacts_csv(const std::vector<Contact>& contacts,
                         const std::vector<Practice>& practices) {
  const ScratchFolder folder;
  const auto target = folder.path() / "out.csv";
  EXPECT_EQ(error_text(write_contacts_csv(listed_contacts(contacts, practices), target)), "");
  return file_text(target);
}

std::string file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace quorvel::testing
