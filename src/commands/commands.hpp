#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "records/contact.hpp"
#include "records/history_entry.hpp"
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
// One practice with its contacts as get_practices_with_contacts gives it, or none when no
// practice has the identifier.
Result<std::optional<PracticeWithContacts>> get_practice_with_contacts(DbState& state,
                                                                       std::int64_t id);
Result<std::vector<Contact>> get_contacts(DbState& state);
// One contact as get_contacts lists it, or none when no contact has the identifier: what a
// page reads back after a write instead of the whole list.
Result<std::optional<Contact>> get_contact(DbState& state, std::int64_t id);
Result<std::int64_t> upsert_contact(DbState& state, Contact contact);
Result<Nothing> delete_contact(DbState& state, std::int64_t id);
Result<Nothing> mark_emailed(DbState& state, std::int64_t id, bool emailed);
Result<Nothing> mark_practice_emailed(DbState& state, std::int64_t practice_id, bool emailed);
Result<std::int64_t> import_contacts(DbState& state, std::vector<PracticeWithContacts> practices);
Result<Stats> get_stats(DbState& state);
Result<std::vector<Template>> get_templates(DbState& state);
Result<std::int64_t> upsert_template(DbState& state, Template template_);
Result<Nothing> delete_template(DbState& state, std::int64_t id);

// A contact's history, newest first.
Result<std::vector<HistoryEntry>> get_contact_history(DbState& state, std::int64_t id);
// Adds a dated note to a contact's history; answers the entry's identifier. A note with no
// text is refused.
Result<std::int64_t> add_contact_note(DbState& state, std::int64_t id, std::string note);
// An e-mail written from the composer and handed to the mail program: marks the contact sent
// and records the e-mail with its template's category and title and its subject.
Result<Nothing> record_email_sent(DbState& state, std::int64_t id, std::string template_category,
                                  std::string template_title, std::string subject);

}  // namespace quorvel
