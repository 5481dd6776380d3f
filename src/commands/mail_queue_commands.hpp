#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commands/db_state.hpp"
#include "records/mail_queue.hpp"
#include "result/result.hpp"

// The mail queue: letters to many contacts written one by one, its state stored so that a run
// can be stopped and resumed. Each call is one transaction. The calls that act on the letter
// shown name its `position`, and a position the queue has moved past (another window, a
// repeated call) is refused, so that no step is taken twice.
namespace quorvel {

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

}  // namespace quorvel
