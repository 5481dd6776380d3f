#pragma once

#include <cstdint>
#include <vector>

#include "commands/command_result.hpp"
#include "commands/db_state.hpp"
#include "commands/records.hpp"

namespace quorvel {

CommandResult<std::vector<Practice>> get_practices(DbState& state);
CommandResult<std::int64_t> upsert_practice(DbState& state, Practice practice);
CommandResult<Nothing> delete_practice(DbState& state, std::int64_t id);
CommandResult<std::vector<PracticeWithContacts>> get_practices_with_contacts(DbState& state);
CommandResult<std::vector<Contact>> get_contacts(DbState& state);
CommandResult<std::int64_t> upsert_contact(DbState& state, Contact contact);
CommandResult<Nothing> delete_contact(DbState& state, std::int64_t id);
CommandResult<Nothing> mark_emailed(DbState& state, std::int64_t id, bool emailed);
CommandResult<Nothing> mark_practice_emailed(DbState& state, std::int64_t practice_id,
                                             bool emailed);
CommandResult<std::int64_t> import_contacts(DbState& state,
                                            std::vector<PracticeWithContacts> practices);
CommandResult<Stats> get_stats(DbState& state);
CommandResult<std::vector<Template>> get_templates(DbState& state);
CommandResult<std::int64_t> upsert_template(DbState& state, Template template_);
CommandResult<Nothing> delete_template(DbState& state, std::int64_t id);

}  // namespace quorvel
