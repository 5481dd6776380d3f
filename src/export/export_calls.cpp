#include "export/export_calls.hpp"

#include <cstdint>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/commands.hpp"
#include "export/csv_export.hpp"
#include "export/workbook_export.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

// "Quorvel contacts 2026-12-16.xlsx": today's local date.
std::string suggested_name(const char* extension) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream text;
  text << "Quorvel contacts " << std::put_time(&local, "%Y-%m-%d") << extension;
  return text.str();
}

// The contacts with `ids`, in that order; an identifier that names no contact refuses all.
Result<std::vector<Contact>> contacts_in_order(DbState& state,
                                               const std::vector<std::int64_t>& ids) {
  Result<std::vector<Contact>> stored = get_contacts(state);
  if (!stored) {
    return std::move(stored).error();
  }
  std::unordered_map<std::int64_t, const Contact*> by_id;
  for (const Contact& contact : *stored) {
    by_id.emplace(contact.id.value_or(0), &contact);
  }
  std::vector<Contact> ordered;
  ordered.reserve(ids.size());
  for (const std::int64_t id : ids) {
    const auto found = by_id.find(id);
    if (found == by_id.end()) {
      return Error{call_errors::invalid_value(
          "host.export_csv", "ids", "no contact has the identifier " + std::to_string(id))};
    }
    ordered.push_back(*found->second);
  }
  return ordered;
}

}  // namespace

Result<ExportJob> export_workbook_call(DbState& state) {
  Result<std::vector<PracticeWithContacts>> practices = get_practices_with_contacts(state);
  if (!practices) {
    return std::move(practices).error();
  }
  return ExportJob{suggested_name(".xlsx"),
                   [practices = std::move(*practices)](const std::filesystem::path& target) {
                     return write_contacts_workbook(practices, target);
                   }};
}

Result<ExportJob> export_csv_call(DbState& state, const std::vector<std::int64_t>& ids) {
  Result<std::vector<Contact>> contacts = contacts_in_order(state, ids);
  if (!contacts) {
    return std::move(contacts).error();
  }
  Result<std::vector<Practice>> practices = get_practices(state);
  if (!practices) {
    return std::move(practices).error();
  }
  return ExportJob{suggested_name(".csv"),
                   [contacts = std::move(*contacts),
                    practices = std::move(*practices)](const std::filesystem::path& target) {
                     return write_contacts_csv(contacts, practices, target);
                   }};
}

}  // namespace quorvel
