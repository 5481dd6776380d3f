#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "records/contact.hpp"
#include "records/field.hpp"
#include "records/practice.hpp"

namespace quorvel {

// Records that are likely one, with why (reason codes, strongest first).
template <typename Record>
struct DuplicateGroup {
  std::vector<std::string> why;
  std::vector<Record> records;

  bool operator==(const DuplicateGroup&) const = default;
};

using PracticeGroup = DuplicateGroup<Practice>;
using ContactGroup = DuplicateGroup<Contact>;

template <typename Record>
struct records::Shape<DuplicateGroup<Record>> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"why", &DuplicateGroup<Record>::why},
      Field{"records", &DuplicateGroup<Record>::records},
  };
};

// Every group of likely duplicates, strongest first within each kind.
struct Duplicates {
  std::vector<PracticeGroup> practices;
  std::vector<ContactGroup> contacts;

  bool operator==(const Duplicates&) const = default;
};

template <>
struct records::Shape<Duplicates> {
  static constexpr std::size_t kJsonRoom = 32;
  static constexpr std::tuple kFields{
      Field{"practices", &Duplicates::practices},
      Field{"contacts", &Duplicates::contacts},
  };
};

// How many of the records an import would store are likely duplicates of stored ones.
struct ImportDuplicates {
  std::int64_t practices = 0;
  std::int64_t contacts = 0;

  bool operator==(const ImportDuplicates&) const = default;
};

template <>
struct records::Shape<ImportDuplicates> {
  static constexpr std::size_t kJsonRoom = 48;
  static constexpr std::tuple kFields{
      Field{"practices", &ImportDuplicates::practices},
      Field{"contacts", &ImportDuplicates::contacts},
  };
};

void append_json(std::string& out, const PracticeGroup& group);
void append_json(std::string& out, const ContactGroup& group);
void append_json(std::string& out, const Duplicates& duplicates);
void append_json(std::string& out, const ImportDuplicates& counts);

}  // namespace quorvel
