#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "records/change_done.hpp"
#include "records/contact.hpp"
#include "records/deleted_record.hpp"
#include "records/duplicate_group.hpp"
#include "records/history_entry.hpp"
#include "records/mail_queue.hpp"
#include "records/merge_choice.hpp"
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
// Where a reader of practices hands each one as soon as it has read it.
using PracticeSink = std::function<void(PracticeWithContacts& entry)>;
// Reads practices into the sink; answers why it stopped short, if it did.
using PracticeReader = std::function<Result<Nothing>(const PracticeSink& store)>;
// import_contacts of the practices `read` reads, each stored as it comes, so that no more than
// one is held at a time; a refusal from the reader, however late, leaves everything as it was.
Result<std::int64_t> import_contacts_as_read(DbState& state, const PracticeReader& read);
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

// Changes of many records at once, each one transaction: a list that is empty or names a
// record that is not there changes nothing. Each answers the number that takes it back.
// Marks the contacts; each whose mark changes gets its history entry.
Result<ChangeDone> mark_contacts_emailed(DbState& state, const std::vector<std::int64_t>& ids,
                                         bool emailed);
Result<ChangeDone> set_practices_category(DbState& state, const std::vector<std::int64_t>& ids,
                                          std::string category);
// Into the store of deleted records, a practice with its contacts, each with its history.
Result<ChangeDone> delete_practices(DbState& state, const std::vector<std::int64_t>& ids);
Result<ChangeDone> delete_contacts(DbState& state, const std::vector<std::int64_t>& ids);

// Puts back what the change took or replaced, exactly, in one transaction; a change is
// taken back once.
Result<Nothing> undo_change(DbState& state, std::int64_t change);

// The store of deleted records, newest first; records older than it keeps are forgotten.
Result<std::vector<DeletedRecord>> get_deleted(DbState& state);
Result<Nothing> restore_deleted(DbState& state, std::vector<std::int64_t> practices,
                                const std::vector<std::int64_t>& contacts);
// Forgets every deleted record for good; answers how many entries there were.
Result<std::int64_t> empty_deleted(DbState& state);

// The mail queue: letters to many contacts written one by one, its state stored so that a run
// can be stopped and resumed. Each call is one transaction. The calls that act on the letter
// shown name its `position`, and a position the queue has moved past (another window, a
// repeated call) is refused, so that no step is taken twice.
//
// Starts a queue of the contacts with `ids`, in that order. Left out: those without an
// address, and those e-mailed within the last `follow_up_days` days unless `include_recent`.
// Refused while another queue is open, for an identifier that names no contact or no
// template, and when no contact is left to e-mail.
Result<MailQueue> start_mail_queue(DbState& state, std::vector<std::int64_t> ids,
                                   std::optional<std::int64_t> template_id, bool include_recent,
                                   std::int64_t follow_up_days);

// The open queue, or none. A waiting letter whose contact was deleted is settled as deleted
// here, and the position moves past it: the answer never shows a letter to nobody.
Result<std::optional<MailQueue>> get_mail_queue(DbState& state);

// The letter at `position` was handed to the mail program: records the e-mail as
// record_email_sent does, marks the letter sent and moves on, all or nothing. A contact
// deleted meanwhile has its letter marked deleted instead, with no e-mail recorded.
Result<MailQueue> send_mail_queue_letter(DbState& state, std::int64_t position,
                                         std::string template_category, std::string template_title,
                                         std::string subject);

// `step` "skip": the letter at `position` is skipped (one sent already stays sent) and the
// next is shown; "back": the letter before it is shown again.
Result<MailQueue> advance_mail_queue(DbState& state, std::int64_t position, std::string step);

// "Use this text for the rest": the letters from `position` on are written from this subject
// and body (template text, merged per contact) and from the template it came from.
Result<MailQueue> set_mail_queue_text(DbState& state, std::int64_t position,
                                      std::optional<std::int64_t> template_id, std::string subject,
                                      std::string body);

// Ends the queue, whatever is left of it; no error when there is none.
Result<Nothing> discard_mail_queue(DbState& state);
// Every group of likely duplicates that was not dismissed, strongest first.
Result<Duplicates> find_duplicates(DbState& state);
// The stored records that the practice or contact, as it would be saved, would duplicate
// (none when it is no duplicate); its own stored row is none of them.
Result<PracticeGroup> find_practice_duplicates(DbState& state, Practice practice);
Result<ContactGroup> find_contact_duplicates(DbState& state, Contact contact);
// How many of the practices and contacts `incoming` (an import's argument) are likely
// duplicates of stored ones, by the same rules.
Result<ImportDuplicates> count_import_duplicates(DbState& state,
                                                 std::vector<PracticeWithContacts> incoming);
// Says the records `ids` of `kind` ("practices" or "contacts") are no duplicates: the group
// is no longer found while it holds no other record. Answers the dismissal's number.
Result<std::int64_t> dismiss_duplicates(DbState& state, std::string kind,
                                        std::vector<std::int64_t> ids);
// Merges the records `merged` into `keep` in one transaction: their contacts (of practices)
// or history (of contacts) go to it, each field takes its winner's value (by default the kept
// record's, else the first one's that has one), the notes are joined, and a contact is sent
// when any was. The records merged away go to the store of deleted records. One change:
// undo_change takes it back whole.
Result<ChangeDone> merge_practices(DbState& state, std::int64_t keep,
                                   const std::vector<std::int64_t>& merged,
                                   const std::vector<FieldWinner>& winners);
Result<ChangeDone> merge_contacts(DbState& state, std::int64_t keep,
                                  const std::vector<std::int64_t>& merged,
                                  const std::vector<FieldWinner>& winners);

// The user's own details for letters; none until they were first saved, which is how the page
// knows to offer them once.
Result<std::optional<SenderProfile>> get_sender_profile(DbState& state);
// Stores the details whole, replacing the ones before; saving empty ones records that the user
// was asked.
Result<Nothing> save_sender_profile(DbState& state, SenderProfile profile);

}  // namespace quorvel
