#include "bridge/command_table.hpp"

#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "bridge/call_arguments.hpp"
#include "commands/commands.hpp"
#include "commands/field_commands.hpp"
#include "records/record_json.hpp"
#include "records/record_reader.hpp"

namespace quorvel {

namespace {

// One argument of the table: its key and the strict reader of its JSON type.
template <typename T>
struct Argument {
  std::string_view key;
  Result<T> (*read)(const JsonValue&);
};

template <typename T>
CallResult answer(Result<T> result) {
  if (!result) {
    return std::move(result).error();
  }
  return to_json_text(*result);
}

// Reads the arguments in table order; the first missing or unreadable one refuses the
// call, so the command never runs and no later argument is looked at.
template <typename T, typename... Params>
CallResult run_command(std::string_view name, DbState& state, const CallArguments& args,
                       Result<T> (*command)(DbState&, Params...),
                       Argument<std::decay_t<Params>>... arguments) {
  // Each slot stays empty until its argument is read. The decayed type gives a parameter declared
  // as a const reference a value of its own to refer to while the command runs.
  std::tuple<std::optional<std::decay_t<Params>>...> values;
  std::optional<Error> refusal;
  const bool all_read = [&]<std::size_t... I>(std::index_sequence<I...>) {
    [[maybe_unused]] const auto read_one = [&](const auto& argument, auto& slot) {
      auto value = read_argument(name, args, argument.key, argument.read);
      if (!value) {
        refusal = std::move(value).error();
        return false;
      }
      slot = std::move(*value);
      return true;
    };
    // std::tie gives the pack's members positions, so that one index picks an argument and the
    // slot it fills.
    [[maybe_unused]] const auto argument_readers = std::tie(arguments...);
    // The fold runs left to right and stops at the first false. For a command without arguments it
    // is true, so the command runs at once.
    return (read_one(std::get<I>(argument_readers), std::get<I>(values)) && ...);
  }
  (std::index_sequence_for<Params...>{});
  if (!all_read) {
    // read_one stores a refusal each time it returns false, so there is one to take here.
    return std::move(*refusal);
  }
  return std::apply([&](auto&... slot) { return answer(command(state, std::move(*slot)...)); },
                    values);
}

// A whole number, or null for "not set"; the key itself must be given.
Result<std::optional<std::int64_t>> read_optional_integer(const JsonValue& value) {
  if (value.is_null()) {
    return std::optional<std::int64_t>{};
  }
  Result<std::int64_t> number = read_integer(value);
  if (!number) {
    return std::move(number).error();
  }
  return std::optional<std::int64_t>{*number};
}

constexpr Argument<Practice> kPractice{"practice", read_practice};
constexpr Argument<Contact> kContact{"contact", read_contact};
constexpr Argument<Template> kTemplate{"template", read_template};
constexpr Argument<std::vector<PracticeWithContacts>> kPractices{"practices",
                                                                 read_practices_with_contacts};
constexpr Argument<std::int64_t> kId{"id", read_integer};
constexpr Argument<std::int64_t> kPracticeId{"practiceId", read_integer};
constexpr Argument<bool> kEmailed{"emailed", read_flag};
constexpr Argument<std::string> kNote{"note", read_text};
constexpr Argument<std::string> kTemplateCategory{"template_category", read_text};
constexpr Argument<std::string> kTemplateTitle{"template_title", read_text};
constexpr Argument<std::string> kSubject{"subject", read_text};
constexpr Argument<std::vector<std::int64_t>> kIds{"ids", read_identifiers};
constexpr Argument<std::string> kCategory{"category", read_text};
constexpr Argument<std::int64_t> kUndo{"undo", read_integer};
constexpr Argument<std::vector<std::int64_t>> kDeletedPractices{"practices", read_identifiers};
constexpr Argument<std::vector<std::int64_t>> kDeletedContacts{"contacts", read_identifiers};
constexpr Argument<Activity> kActivity{"activity", read_activity};
constexpr Argument<std::int64_t> kPlanPractice{"practice_id", read_integer};
constexpr Argument<std::string> kDue{"due", read_text};
constexpr Argument<std::string> kText{"text", read_text};
constexpr Argument<std::int64_t> kWeeks{"weeks", read_integer};
constexpr Argument<std::optional<std::int64_t>> kPracticeWeeks{"weeks", read_optional_integer};
constexpr Argument<std::string> kUntil{"until", read_text};
constexpr Argument<std::string> kToday{"today", read_text};
constexpr Argument<std::string> kFollowUpBefore{"follow_up_before", read_text};

// A runner for the table: the command's function and its arguments in order.
template <auto Command, const auto&... Arguments>
CallResult runner(std::string_view name, DbState& state, const CallArguments& args) {
  return run_command(name, state, args, Command, Arguments...);
}

const std::array<CommandEntry, 38> kCommands{{
    {"get_practices", runner<get_practices>},
    {"upsert_practice", runner<upsert_practice, kPractice>},
    {"delete_practice", runner<delete_practice, kId>},
    {"get_practices_with_contacts", runner<get_practices_with_contacts>},
    {"get_contacts", runner<get_contacts>},
    {"upsert_contact", runner<upsert_contact, kContact>},
    {"delete_contact", runner<delete_contact, kId>},
    {"mark_emailed", runner<mark_emailed, kId, kEmailed>},
    {"mark_practice_emailed", runner<mark_practice_emailed, kPracticeId, kEmailed>},
    {"import_contacts", runner<import_contacts, kPractices>},
    {"get_stats", runner<get_stats>},
    {"get_templates", runner<get_templates>},
    {"upsert_template", runner<upsert_template, kTemplate>},
    {"delete_template", runner<delete_template, kId>},
    {"get_contact_history", runner<get_contact_history, kId>},
    {"add_contact_note", runner<add_contact_note, kId, kNote>},
    {"record_email_sent",
     runner<record_email_sent, kId, kTemplateCategory, kTemplateTitle, kSubject>},
    {"mark_contacts_emailed", runner<mark_contacts_emailed, kIds, kEmailed>},
    {"set_practices_category", runner<set_practices_category, kIds, kCategory>},
    {"delete_practices", runner<delete_practices, kIds>},
    {"delete_contacts", runner<delete_contacts, kIds>},
    {"undo_change", runner<undo_change, kUndo>},
    {"get_deleted", runner<get_deleted>},
    {"restore_deleted", runner<restore_deleted, kDeletedPractices, kDeletedContacts>},
    {"empty_deleted", runner<empty_deleted>},
    {"log_activity", runner<log_activity, kActivity>},
    {"get_practice_timeline", runner<get_practice_timeline, kId>},
    {"get_contact_activities", runner<get_contact_activities, kId>},
    {"set_next_step", runner<set_next_step, kPlanPractice, kDue, kText>},
    {"complete_next_step", runner<complete_next_step, kId>},
    {"set_visit_interval", runner<set_visit_interval, kPlanPractice, kPracticeWeeks>},
    {"set_category_interval", runner<set_category_interval, kCategory, kWeeks>},
    {"get_category_intervals", runner<get_category_intervals>},
    {"snooze_visit", runner<snooze_visit, kPlanPractice, kUntil>},
    {"snooze_follow_up", runner<snooze_follow_up, kId, kUntil>},
    {"get_call_plan", runner<get_call_plan, kToday>},
    {"get_today", runner<get_today, kToday, kFollowUpBefore>},
    {"get_coverage", runner<get_coverage, kToday>},
}};

}  // namespace

const CommandEntry* find_command(std::string_view name) {
  for (const CommandEntry& entry : kCommands) {
    if (entry.name == name) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace quorvel
