#include "commands/record_kinds.hpp"

#include <SQLiteCpp/Statement.h>

#include <unordered_set>

namespace quorvel {

const char* table_of_kind(const std::string& kind) {
  if (kind == kKindPractices) {
    return "practices";
  }
  if (kind == kKindContacts) {
    return "contacts";
  }
  return nullptr;
}

std::optional<Error> refused_group(const std::vector<std::int64_t>& ids) {
  if (ids.size() < 2) {
    return Error{"a group of duplicates needs at least two records"};
  }
  std::unordered_set<std::int64_t> seen;
  for (const std::int64_t id : ids) {
    if (!seen.insert(id).second) {
      return Error{"the identifier " + std::to_string(id) + " is named twice"};
    }
  }
  return std::nullopt;
}

std::optional<std::int64_t> first_missing(SQLite::Database& connection, const char* table,
                                          const std::vector<std::int64_t>& ids) {
  SQLite::Statement exists(connection, std::string("SELECT 1 FROM ") + table + " WHERE id=?");
  for (const std::int64_t id : ids) {
    exists.bind(1, id);
    const bool found = exists.executeStep();
    exists.reset();
    if (!found) {
      return id;
    }
  }
  return std::nullopt;
}

Error no_record(const std::string& kind, std::int64_t id) {
  const std::string one = kind == kKindPractices ? "practice" : "contact";
  return Error{"no " + one + " has the identifier " + std::to_string(id) +
               "; it may have been deleted"};
}

}  // namespace quorvel
