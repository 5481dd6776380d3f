#include "export/export_calls.hpp"

#include <cstdint>
#include <ctime>
#include <functional>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "commands/commands.hpp"
#include "commands/field_log_reads.hpp"
#include "db/reader_connection.hpp"
#include "export/calendar_export.hpp"
#include "export/csv_export.hpp"
#include "export/stored_rows.hpp"
#include "export/vcard_export.hpp"
#include "export/workbook_export.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

// The export's own connection reads its pages through a cache this large: each page once
// for the workbook, but the CSV file's order visits them again and again.
constexpr const char* kExportPageCachePragma = "PRAGMA cache_size=-8192;";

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

// The refusal of the first of `ids` that names no stored contact, for the host call `call`,
// before the file is asked for; nothing when every one does.
Result<Nothing> all_stored(DbState& state, const char* call, const std::vector<std::int64_t>& ids) {
  Result<std::optional<Error>> missing = state.run<std::optional<Error>>(
      [&](SQLite::Database& connection) { return no_such_contact(connection, call, ids); });
  if (!missing) {
    return std::move(missing).error();
  }
  if (*missing) {
    return std::move(**missing);
  }
  return Nothing{};
}

// Writes the file from the rows `write` reads on a read-only connection of its own, in one read
// transaction: the file holds the data as it stood when writing began, and the page's calls
// go on on the process's connection meanwhile instead of waiting for the whole file.
Result<ExportSummary> from_snapshot(
    const DbState& state, const std::function<Result<ExportSummary>(SQLite::Database&)>& write) {
  try {
    SQLite::Database connection = db::open_reader(state.database_file());
    connection.exec(kExportPageCachePragma);
    connection.exec("BEGIN");
    Result<ExportSummary> written = write(connection);
    connection.exec("COMMIT");
    return written;
  } catch (const SQLite::Exception& error) {
    return Error{error.what()};
  }
}

// The rows go from the database into the file as it is written, once the file is chosen, so
// the export holds one practice at a time whatever the number of contacts.
ExportJob workbook_job(DbState& state, std::optional<std::vector<std::int64_t>> selected) {
  return ExportJob{suggested_name("contacts", ".xlsx"),
                   [&state, selected = std::move(selected)](const std::filesystem::path& target) {
                     return from_snapshot(state, [&](SQLite::Database& connection) {
                       return write_contacts_workbook(stored_practices(connection, selected),
                                                      target);
                     });
                   }};
}

}  // namespace

Result<ExportJob> export_workbook_call(DbState& state) { return workbook_job(state, std::nullopt); }

Result<ExportJob> export_selection_workbook_call(DbState& state,
                                                 const std::vector<std::int64_t>& ids) {
  if (Result<Nothing> stored = all_stored(state, "host.export_selection_workbook", ids); !stored) {
    return std::move(stored).error();
  }
  return workbook_job(state, ids);
}

Result<ExportJob> export_csv_call(DbState& state, const std::vector<std::int64_t>& ids) {
  if (Result<Nothing> stored = all_stored(state, "host.export_csv", ids); !stored) {
    return std::move(stored).error();
  }
  return ExportJob{suggested_name("contacts", ".csv"),
                   [&state, ids](const std::filesystem::path& target) {
                     return from_snapshot(state, [&](SQLite::Database& connection) {
                       return write_contacts_csv(stored_contacts(connection, ids), target);
                     });
                   }};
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
