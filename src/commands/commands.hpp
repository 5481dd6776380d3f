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
#include "records/sender_profile.hpp"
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

// A contact's history, newest first.
Result<std::vector<HistoryEntry>> get_contact_history(DbState& state, std::int64_t id);
// Adds a dated note to a contact's history; answers the entry's identifier. A note with no
// text is refused.
Result<std::int64_t> add_contact_note(DbState& state, std::int64_t id, std::string note);
// Replaces a note's text and records when; a note with no text is refused, and so is an
// identifier that names no note (another kind of entry, a deleted note).
Result<Nothing> edit_contact_note(DbState& state, std::int64_t id, const std::string& note);
// Marks a note deleted: it stays in the history as a deleted note. Refused as an edit is.
Result<Nothing> delete_contact_note(DbState& state, std::int64_t id);
// An e-mail written from the composer and handed to the mail program: marks the contact sent
// and records the e-mail with its template's category and title and its subject.
Result<Nothing> record_email_sent(DbState& state, std::int64_t id, std::string template_category,
                                  std::string template_title, std::string subject);

// The user's own details for letters; none until they were first saved, which is how the page
// knows to offer them once.
Result<std::optional<SenderProfile>> get_sender_profile(DbState& state);
// Stores the details whole, replacing the ones before; saving empty ones records that the user
// was asked.
Result<Nothing> save_sender_profile(DbState& state, SenderProfile profile);

}  // namespace quorvel
