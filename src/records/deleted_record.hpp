#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

#include "records/field.hpp"

namespace quorvel {

// One entry of the store of deleted records: a practice (with the contacts that went with
// it) or a contact deleted on its own.
inline constexpr const char* kDeletedPractice = "practice";
inline constexpr const char* kDeletedContact = "contact";

struct DeletedRecord {
  std::string kind;  // kDeletedPractice or kDeletedContact
  std::int64_t id = 0;
  std::string deleted_at;  // UTC, ISO 8601
  std::string name;        // the practice's name, or the contact's full name
  std::string practice_name;
  std::int64_t contacts = 0;  // a practice's contacts that went with it

  bool operator==(const DeletedRecord&) const = default;
};

template <>
struct records::Shape<DeletedRecord> {
  static constexpr std::size_t kJsonRoom = 160;
  static constexpr std::tuple kFields{
      Field{"kind", &DeletedRecord::kind},
      Field{"id", &DeletedRecord::id},
      Field{"deleted_at", &DeletedRecord::deleted_at},
      Field{"name", &DeletedRecord::name},
      Field{"practice_name", &DeletedRecord::practice_name},
      Field{"contacts", &DeletedRecord::contacts},
  };
};

void append_json(std::string& out, const DeletedRecord& record);

}  // namespace quorvel
