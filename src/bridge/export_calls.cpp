#include "bridge/export_calls.hpp"

#include <cstdint>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "bridge/call_arguments.hpp"
#include "bridge/call_values.hpp"
#include "commands/commands.hpp"
#include "commands/field_log_reads.hpp"
#include "export/calendar_export.hpp"
#include "export/csv_export.hpp"
#include "export/workbook_export.hpp"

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

// A list of identifiers of `record`s ("contact"), each at most once: a list repeating one
// identifier would export it millions of times.
Result<std::vector<std::int64_t>> read_ids_of(const JsonValue& value, const char* record) {
  simdjson::dom::array list;
  if (value.get_array().get(list) != simdjson::SUCCESS) {
    return Error{std::string("invalid type: ") + json_type_name(value) + ", expected an array"};
  }
  std::vector<std::int64_t> ids;
  ids.reserve(list.size());
  std::unordered_set<std::int64_t> named;
  for (const JsonValue id : list) {
    std::int64_t number = 0;
    if (id.get_int64().get(number) != simdjson::SUCCESS) {
      return Error{std::string("every element must be a ") + record +
                   "'s identifier (a whole number)"};
    }
    if (!named.insert(number).second) {
      return Error{std::string("the export names the same ") + record + " twice (identifier " +
                   std::to_string(number) + ")"};
    }
    ids.push_back(number);
  }
  return ids;
}

Result<std::vector<std::int64_t>> read_ids(const JsonValue& value) {
  return read_ids_of(value, "contact");
}

Result<std::vector<std::int64_t>> read_practice_ids(const JsonValue& value) {
  return read_ids_of(value, "practice");
}

// The contacts with `ids`, in that order; an identifier that names no contact refuses all.
Result<std::vector<Contact>> contacts_in_order(std::string_view name, DbState& state,
                                               const std::vector<std::int64_t>& ids) {
  // All contacts are loaded in one go and then looked up by identifier, however many are asked
  // for.
  Result<std::vector<Contact>> stored = get_contacts(state);
  if (!stored) {
    return std::move(stored).error();
  }
  std::unordered_map<std::int64_t, const Contact*> by_id;
  for (const Contact& contact : *stored) {
    // The map points into `stored`, which must stay alive and unchanged until the copies below are
    // made. If two contacts share a key, emplace keeps the first.
    by_id.emplace(contact.id.value_or(0), &contact);
  }
  std::vector<Contact> ordered;
  ordered.reserve(ids.size());
  for (const std::int64_t id : ids) {
    const auto found = by_id.find(id);
    if (found == by_id.end()) {
      return Error{call_errors::invalid_value(
          name, "ids", "no contact has the identifier " + std::to_string(id))};
    }
    // The identifiers 7, 3, 7 give contact 7, contact 3 and contact 7 again: duplicates in the
    // request stay.
    ordered.push_back(*found->second);
  }
  return ordered;
}

}  // namespace

void export_workbook_call(std::string_view name, const CallArguments& args,
                          HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {}); !known) {
    return done(std::move(known).error());
  }
  Result<DbState*> state = state_for(name, context);
  if (!state) {
    return done(std::move(state).error());
  }
  Result<std::vector<PracticeWithContacts>> practices = get_practices_with_contacts(**state);
  if (!practices) {
    return done(std::move(practices).error());
  }
  Result<std::vector<FieldLogLine>> activities = activity_lines(**state);
  if (!activities) {
    return done(std::move(activities).error());
  }
  context.services.save_export(
      suggested_name("contacts", ".xlsx"),
      [practices = std::move(*practices),
       activities = std::move(*activities)](const std::filesystem::path& target) {
        return write_contacts_workbook(practices, activities, target);
      },
      done);
}

void export_csv_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                     const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"ids"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::vector<std::int64_t>> ids = read_argument(name, args, "ids", read_ids);
  if (!ids) {
    return done(std::move(ids).error());
  }
  Result<DbState*> state = state_for(name, context);
  if (!state) {
    return done(std::move(state).error());
  }
  Result<std::vector<Contact>> contacts = contacts_in_order(name, **state, *ids);
  if (!contacts) {
    return done(std::move(contacts).error());
  }
  context.services.save_export(
      suggested_name("contacts", ".csv"),
      [contacts = std::move(*contacts)](const std::filesystem::path& target) {
        return write_contacts_csv(contacts, target);
      },
      done);
}

void export_timeline_csv_call(std::string_view name, const CallArguments& args,
                              HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"practice_ids"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::vector<std::int64_t>> ids =
      read_argument(name, args, "practice_ids", read_practice_ids);
  if (!ids) {
    return done(std::move(ids).error());
  }
  Result<DbState*> state = state_for(name, context);
  if (!state) {
    return done(std::move(state).error());
  }
  Result<std::vector<FieldLogLine>> lines = timeline_lines(**state, *ids);
  if (!lines) {
    return done(Error{call_errors::invalid_value(name, "practice_ids", lines.error().message)});
  }
  context.services.save_export(
      suggested_name("timeline", ".csv"),
      [lines = std::move(*lines)](const std::filesystem::path& target) {
        return write_field_log_csv(lines, target);
      },
      done);
}

void export_calendar_call(std::string_view name, const CallArguments& args,
                          HostCallContext& context, const Completion& done) {
  if (Result<Nothing> known = only_known_keys(name, args, {"today"}); !known) {
    return done(std::move(known).error());
  }
  Result<std::string> today = read_argument(name, args, "today", read_string);
  if (!today) {
    return done(std::move(today).error());
  }
  Result<DbState*> state = state_for(name, context);
  if (!state) {
    return done(std::move(state).error());
  }
  Result<std::vector<PlannedVisit>> visits = planned_visits(**state, *today, kCalendarDays);
  if (!visits) {
    return done(Error{call_errors::invalid_value(name, "today", visits.error().message)});
  }
  context.services.save_export(
      suggested_name("visits", ".ics"),
      [visits = std::move(*visits)](const std::filesystem::path& target) {
        return write_visits_calendar(visits, target);
      },
      done);
}

}  // namespace quorvel
