#pragma once

#include <cstdint>
#include <vector>

#include "commands/db_state.hpp"
#include "records/contact.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/stats.hpp"
#include "records/template.hpp"
#include "result/result.hpp"

namespace quorvel {

Result<std::vector<Practice>> get_practices(DbState& state);
Result<std::int64_t> upsert_practice(DbState& state, Practice practice);
Result<Nothing> delete_practice(DbState& state, std::int64_t id);
Result<std::vector<PracticeWithContacts>> get_practices_with_contacts(DbState& state);
Result<std::vector<Contact>> get_contacts(DbState& state);
Result<std::int64_t> upsert_contact(DbState& state, Contact contact);
Result<Nothing> delete_contact(DbState& state, std::int64_t id);
Result<Nothing> mark_emailed(DbState& state, std::int64_t id, bool emailed);
Result<Nothing> mark_practice_emailed(DbState& state, std::int64_t practice_id, bool emailed);
Result<std::int64_t> import_contacts(DbState& state, std::vector<PracticeWithContacts> practices);
Result<Stats> get_stats(DbState& state);
Result<std::vector<Template>> get_templates(DbState& state);
Result<std::int64_t> upsert_template(DbState& state, Template template_);
Result<Nothing> delete_template(DbState& state, std::int64_t id);

}  // namespace quorvel
