/*
 * Holds a contact in memory together with the description of its fields that the generic record
 * code walks. A new field needs both a member in the struct and an entry in kFields, since an
 * entry binds a key to a member pointer.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "json/json_value.hpp"
#include "records/field.hpp"
#include "records/history_entry.hpp"
#include "records/practice.hpp"
#include "result/result.hpp"

namespace quorvel {

struct Contact {
  std::optional<std::int64_t> id;
  std::int64_t practice_id = 0;
  // These four belong to the practice and are no columns of contacts.
  std::optional<std::string> practice_name;
  std::optional<std::string> practice_category;
  std::optional<std::string> practice_city;
  std::optional<std::string> practice_state;
  std::string salutation;
  std::string first_name;
  std::string last_name;
  std::string title;
  std::string email;
  std::string phone;
  bool emailed = false;
  std::string notes;
  // When the contact was last e-mailed or marked sent (UTC, ISO 8601), from its history.
  std::optional<std::string> last_emailed_at;

  // Compares the joined and derived members too, so two readings of one row differ once
  // last_emailed_at has changed.
  bool operator==(const Contact&) const = default;
};

template <>
struct records::Shape<Contact> {
  static constexpr const char* kName = "a Contact";
  static constexpr const char* kTable = "contacts";
  static constexpr std::size_t kJsonRoom = 432;
  // The order here is the order of the JSON keys, and Derived has to stay last: given_field_count
  // yields 14 of these 15 entries, which matches the leading ones only while that holds.
  static constexpr std::tuple kFields{
      Field{"id", &Contact::id, Column::kKey},
      Field{"practice_id", &Contact::practice_id},
      Joined{"practice_name", &Contact::practice_name, &Practice::name},
      Joined{"practice_category", &Contact::practice_category, &Practice::category},
      Joined{"practice_city", &Contact::practice_city, &Practice::city},
      Joined{"practice_state", &Contact::practice_state, &Practice::state},
      Field{"salutation", &Contact::salutation},
      Field{"first_name", &Contact::first_name},
      Field{"last_name", &Contact::last_name},
      Field{"title", &Contact::title},
      Field{"email", &Contact::email},
      Field{"phone", &Contact::phone},
      // Set by marking and by an import; the editor's save keeps what is stored.
      Field{"emailed", &Contact::emailed, Column::kKeptOnSave},
      Field{"notes", &Contact::notes},
      Derived{"last_emailed_at", &Contact::last_emailed_at, &last_emailed_sql},
  };
};

void append_json(std::string& out, const Contact& contact);
Result<Contact> read_contact(const JsonValue& value);

}  // namespace quorvel
