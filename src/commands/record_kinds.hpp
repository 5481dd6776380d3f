#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "result/result.hpp"

// The two kinds of records that are found as duplicates, dismissed and merged, as calls name
// them, and the checks of the records a call names.
namespace quorvel {

inline constexpr const char* kKindPractices = "practices";
inline constexpr const char* kKindContacts = "contacts";

// The table of a kind's records, or null for a name that is no kind.
const char* table_of_kind(const std::string& kind);

// Why `ids` are no group: fewer than two records, or one named twice.
std::optional<Error> refused_group(const std::vector<std::int64_t>& ids);

}  // namespace quorvel
