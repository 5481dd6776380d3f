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
#include "commands/commands.hpp"
#include "export/csv_export.hpp"
#include "export/workbook_export.hpp"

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

Result<std::vector<std::int64_t>> read_ids(const JsonValue& value) {
  simdjson::dom::array list;
  if (value.get_array().get(list) != simdjson::SUCCESS) {
    return Error{std::string("invalid type: ") + json_type_name(value) + ", expected an array"};
  }
  std::vector<std::int64_t> ids;
  ids.reserve(list.size());
  // Each contact once: a list repeating one identifier would export it millions of times.
  std::unordered_set<std::int64_t> named;
  for (const JsonValue id : list) {
    std::int64_t number = 0;
    if (id.get_int64().get(number) != simdjson::SUCCESS) {
      return Error{"every element must be a contact's identifier (a whole number)"};
    }
    if (!named.insert(number).second) {
      return Error{"the export names the same contact twice (identifier " + std::to_string(number) +
                   ")"};
    }
    ids.push_back(number);
  }
  return ids;
}

// The contacts with `ids`, in that order; an identifier that names no contact refuses all.
Result<std::vector<Contact>> contacts_in_order(std::string_view name, DbState& state,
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
          name, "ids", "no contact has the identifier " + std::to_string(id))};
    }
    ordered.push_back(*found->second);
  }
  return ordered;
}

// The practices holding the contacts `ids`, each with those of its contacts only, in the
// workbook's order; an identifier that names no contact refuses all.
Result<std::vector<PracticeWithContacts>> practices_holding(std::string_view name, DbState& state,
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
      return Error{call_errors::invalid_value(
          name, "ids", "no contact has the identifier " + std::to_string(id))};
    }
  }
  return holding;
}

void save_workbook(Result<std::vector<PracticeWithContacts>> practices, HostCallContext& context,
                   const Completion& done) {
  if (!practices) {
    return done(std::move(practices).error());
  }
  context.services.save_export(
      suggested_name(".xlsx"),
      [practices = std::move(*practices)](const std::filesystem::path& target) {
        return write_contacts_workbook(practices, target);
      },
      done);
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
  save_workbook(get_practices_with_contacts(**state), context, done);
}

void export_selection_workbook_call(std::string_view name, const CallArguments& args,
                                    HostCallContext& context, const Completion& done) {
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
  save_workbook(practices_holding(name, **state, *ids), context, done);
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
      suggested_name(".csv"),
      [contacts = std::move(*contacts)](const std::filesystem::path& target) {
        return write_contacts_csv(contacts, target);
      },
      done);
}

}  // namespace quorvel
