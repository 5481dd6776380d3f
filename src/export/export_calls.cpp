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
#include "commands/field_log_reads.hpp"
#include "export/calendar_export.hpp"
#include "export/csv_export.hpp"
#include "export/vcard_export.hpp"
#include "export/workbook_export.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

// The days of planned visits the calendar export holds, today included.
constexpr int kCalendarDays = 28;

// "Quorvel contacts 2026-12-16.xlsx" for `what` "contacts": today's local date.
std::string suggested_name(const char* what, const char* extension) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::ostringstream text;
  text << "Quorvel " << what << " " << std::put_time(&local, "%Y-%m-%d") << extension;
  return text.str();
}

// The contacts with `ids`, in that order; an identifier that names no contact refuses all, as
// the error of `call`.
Result<std::vector<Contact>> contacts_in_order(DbState& state, const char* call,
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
          call, "ids", "no contact has the identifier " + std::to_string(id))};
    }
    ordered.push_back(*found->second);
  }
  return ordered;
}

// The file of the contacts `ids` in that order, each with its practice, as `write` writes it.
template <typename Writer>
Result<ExportJob> contacts_job(DbState& state, const char* call,
                               const std::vector<std::int64_t>& ids, const char* extension,
                               Writer write) {
  Result<std::vector<Contact>> contacts = contacts_in_order(state, call, ids);
  if (!contacts) {
    return std::move(contacts).error();
  }
  Result<std::vector<Practice>> practices = get_practices(state);
  if (!practices) {
    return std::move(practices).error();
  }
  return ExportJob{
      suggested_name("contacts", extension),
      [contacts = std::move(*contacts), practices = std::move(*practices),
       write](const std::filesystem::path& target) { return write(contacts, practices, target); }};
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

// The workbook of `practices`, with the sheet of `activities` when there are any.
Result<ExportJob> workbook_job(Result<std::vector<PracticeWithContacts>> practices,
                               std::vector<FieldLogLine> activities) {
  if (!practices) {
    return std::move(practices).error();
  }
  return ExportJob{suggested_name("contacts", ".xlsx"),
                   [practices = std::move(*practices),
                    activities = std::move(activities)](const std::filesystem::path& target) {
                     return write_contacts_workbook(practices, activities, target);
                   }};
}

}  // namespace

Result<ExportJob> export_workbook_call(DbState& state) {
  Result<std::vector<FieldLogLine>> activities = activity_lines(state);
  if (!activities) {
    return std::move(activities).error();
  }
  return workbook_job(get_practices_with_contacts(state), std::move(*activities));
}

Result<ExportJob> export_selection_workbook_call(DbState& state,
                                                 const std::vector<std::int64_t>& ids) {
  // A selection of contacts is no record of the visits: its workbook has no activities.
  return workbook_job(practices_holding(state, ids), {});
}

Result<ExportJob> export_csv_call(DbState& state, const std::vector<std::int64_t>& ids) {
  return contacts_job(state, "host.export_csv", ids, ".csv", write_contacts_csv);
}

Result<ExportJob> export_vcard_call(DbState& state, const std::vector<std::int64_t>& ids) {
  return contacts_job(state, "host.export_vcard", ids, ".vcf", write_contacts_vcard);
}

Result<ExportJob> export_timeline_csv_call(DbState& state, const std::vector<std::int64_t>& ids) {
  Result<std::vector<FieldLogLine>> lines = timeline_lines(state, ids);
  if (!lines) {
    return Error{call_errors::invalid_value("host.export_timeline_csv", "practice_ids",
                                            lines.error().message)};
  }
  return ExportJob{suggested_name("timeline", ".csv"),
                   [lines = std::move(*lines)](const std::filesystem::path& target) {
                     return write_field_log_csv(lines, target);
                   }};
}

Result<ExportJob> export_calendar_call(DbState& state, const std::string& today) {
  Result<std::vector<PlannedVisit>> visits = planned_visits(state, today, kCalendarDays);
  if (!visits) {
    return Error{
        call_errors::invalid_value("host.export_calendar", "today", visits.error().message)};
  }
  return ExportJob{suggested_name("visits", ".ics"),
                   [visits = std::move(*visits)](const std::filesystem::path& target) {
                     return write_visits_calendar(visits, target);
                   }};
}

}  // namespace quorvel
