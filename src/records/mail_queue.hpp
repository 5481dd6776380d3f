#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "records/contact.hpp"
#include "records/field.hpp"

namespace quorvel {

// One letter of the mail queue: to whom, under the name the contact had when queued, and
// what became of it (one of the letter states in db/mail_queue_tables.hpp).
struct QueuedLetter {
  std::int64_t contact_id = 0;
  std::string name;
  std::string state;

  bool operator==(const QueuedLetter&) const = default;
};

template <>
struct records::Shape<QueuedLetter> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"contact_id", &QueuedLetter::contact_id},
      Field{"name", &QueuedLetter::name},
      Field{"state", &QueuedLetter::state},
  };
};

// A contact the queue was asked for but left out, and why.
struct LeftOutContact {
  std::int64_t contact_id = 0;
  std::string name;
  std::string reason;

  bool operator==(const LeftOutContact&) const = default;
};

template <>
struct records::Shape<LeftOutContact> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"contact_id", &LeftOutContact::contact_id},
      Field{"name", &LeftOutContact::name},
      Field{"reason", &LeftOutContact::reason},
  };
};

// The mail queue as the composer walks it. `position` is the place in `letters` of the letter
// shown, `letters.size()` once the run is through; `contact` is that letter's contact as the
// contact lists give it. Only that one: a run may hold every contact, and each step answers.
struct MailQueue {
  std::int64_t position = 0;
  std::optional<std::int64_t> template_id;  // the run's one template; none: each best match
  std::optional<std::string> subject;       // the text kept for the rest, as template text
  std::optional<std::string> body;
  std::string started_at;  // UTC, ISO 8601
  std::vector<QueuedLetter> letters;
  std::vector<LeftOutContact> left_out;
  std::optional<Contact> contact;

  bool operator==(const MailQueue&) const = default;
};

template <>
struct records::Shape<MailQueue> {
  static constexpr std::size_t kJsonRoom = 592;
  static constexpr std::tuple kFields{
      Field{"position", &MailQueue::position},     Field{"template_id", &MailQueue::template_id},
      Field{"subject", &MailQueue::subject},       Field{"body", &MailQueue::body},
      Field{"started_at", &MailQueue::started_at}, Field{"letters", &MailQueue::letters},
      Field{"left_out", &MailQueue::left_out},     Field{"contact", &MailQueue::contact},
  };
};

void append_json(std::string& out, const QueuedLetter& letter);
void append_json(std::string& out, const LeftOutContact& contact);
void append_json(std::string& out, const MailQueue& queue);

}  // namespace quorvel
