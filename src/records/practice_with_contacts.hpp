#pragma once

#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "json/json_value.hpp"
#include "records/contact.hpp"
#include "records/field.hpp"
#include "records/practice.hpp"
#include "result/result.hpp"

namespace quorvel {

// A practice with the contacts who work there: how the contacts page lists them and how
// an import sends them.
struct PracticeWithContacts {
  Practice practice;
  std::vector<Contact> contacts;

  bool operator==(const PracticeWithContacts&) const = default;
};

template <>
struct records::Shape<PracticeWithContacts> {
  static constexpr const char* kName = "a PracticeWithContacts";
  static constexpr std::size_t kJsonRoom = 32;
  static constexpr std::tuple kFields{
      Field{"practice", &PracticeWithContacts::practice},
      Field{"contacts", &PracticeWithContacts::contacts},
  };
};

void append_json(std::string& out, const PracticeWithContacts& entry);
Result<std::vector<PracticeWithContacts>> read_practices_with_contacts(const JsonValue& value);
// The element at `position` of such a list, read as the whole list's reading reads it.
Result<PracticeWithContacts> read_practice_with_contacts_at(const JsonValue& value,
                                                            std::size_t position);

}  // namespace quorvel
