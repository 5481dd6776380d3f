#include "export/export_calls.hpp"

#include <cstdint>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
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

// The practices holding the contacts `ids`, each with those of its contacts only, in the
// workbook's order; an identifier that names no contact refuses all.
Result<std::vector<PracticeWithContacts>> practices_holding(DbState& state,
                                                            const std::vector<std::int64_t>& ids) {
  Result<std::vector<PracticeWithContacts>> stored = get_practices_with_contacts(state);
  if (!stored) {
    return std::move(stored).error();
  }
  std::unordered_set<std::int64_t> missing(ids.begin(), ids.end());
  std::vector<PracticeWithContacts> holding;
  for (PracticeWithContacts& entry : *stored) {
    std::erase_if(entry.contacts, [&](const Contact& contact) {
      return missing.erase(contact.id.value_or(0)) == 0;
    });
    if (!entry.contacts.empty()) {
      holding.push_back(std::move(entry));
    }
  }
  for (const std::int64_t id : ids) {
    if (missing.contains(id)) {
      return Error{
          call_errors::invalid_value("host.export_selection_workbook", "ids",
                                     "no contact has the identifier " + std::to_string(id))};
    }
  }
  return holding;
}

Result<ExportJob> workbook_job(Result<std::vector<PracticeWithContacts>> practices) {
  if (!practices) {
    return std::move(practices).error();
  }
  return ExportJob{suggested_name(".xlsx"),
                   [practices = std::move(*practices)](const std::filesystem::path& target) {
                     return write_contacts_workbook(practices, target);
                   }};
}

}  // namespace

Result<ExportJob> export_workbook_call(DbState& state) {
  return workbook_job(get_practices_with_contacts(state));
}

Result<ExportJob> export_selection_workbook_call(DbState& state,
                                                 const std::vector<std::int64_t>& ids) {
  return workbook_job(practices_holding(state, ids));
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
