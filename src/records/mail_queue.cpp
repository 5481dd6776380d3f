#include "records/mail_queue.hpp"

#include "records/record_json.hpp"

namespace quorvel {

void append_json(std::string& out, const QueuedLetter& letter) {
  records::append_fields_json(out, letter);
}

void append_json(std::string& out, const LeftOutContact& contact) {
  records::append_fields_json(out, contact);
}

void append_json(std::string& out, const MailQueue& queue) {
  records::append_fields_json(out, queue);
}

}  // namespace quorvel
