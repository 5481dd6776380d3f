#include "commands/commands.hpp"

#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <glib.h>

#include <string>
#include <utility>

#include "commands/command_errors.hpp"
#include "commands/email_record.hpp"
#include "db/mail_queue_tables.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {
namespace {

// The longest follow-up window the contacts page takes: ten years.
constexpr std::int64_t kMaxFollowUpDays = 3650;

// The contact's full name as the page writes it: salutation, first and last name, the empty
// ones left out, joined by single spaces.
constexpr const char* kFullNameSql =
    "TRIM(CASE WHEN c.salutation = '' THEN '' ELSE c.salutation || ' ' END || "
    "CASE WHEN c.first_name = '' THEN '' ELSE c.first_name || ' ' END || c.last_name)";

Error no_queue() {
  return Error{"no mail queue is open; it may have been finished or discarded meanwhile"};
}

// Whether an address shows nothing but white space: such a contact has no address.
bool blank(const std::string& text) {
  for (const gchar* at = text.c_str(); at < text.c_str() + text.size(); at = g_utf8_next_char(at)) {
    if (!g_unichar_isspace(g_utf8_get_char(at))) {
      return false;
    }
  }
  return true;
}

template <typename T>
Result<T> flattened(Result<Result<T>> outer) {
  if (!outer) {
    return std::move(outer).error();
  }
  return *std::move(outer);
}

std::int64_t letter_count(SQLite::Database& connection) {
  return connection.execAndGet("SELECT COUNT(*) FROM mail_queue_letters").getInt64();
}

std::optional<std::int64_t> stored_position(SQLite::Database& connection) {
  SQLite::Statement position(connection, "SELECT position FROM mail_queue WHERE id=1");
  if (!position.executeStep()) {
    return std::nullopt;
  }
  return position.getColumn(0).getInt64();
}

void move_to(SQLite::Database& connection, std::int64_t position) {
  SQLite::Statement move(connection, "UPDATE mail_queue SET position=? WHERE id=1");
  move.bind(1, position);
  move.exec();
}

// Letters whose contact is gone are marked deleted, and the position moves on to the next
// letter whose contact is there (or to the end).
void settle(SQLite::Database& connection, std::int64_t position) {
  connection.exec(
      "UPDATE mail_queue_letters SET state='deleted' WHERE state='waiting' AND contact_id NOT "
      "IN (SELECT id FROM contacts)");
  SQLite::Statement next(connection,
                         "SELECT MIN(place) FROM mail_queue_letters WHERE place >= ? AND "
                         "contact_id IN (SELECT id FROM contacts)");
  next.bind(1, position);
  next.executeStep();
  const std::int64_t settled =
      next.getColumn(0).isNull() ? letter_count(connection) : next.getColumn(0).getInt64();
  if (settled != position) {
    move_to(connection, settled);
  }
}

// The contact of the letter at `position`, when it is still stored.
std::optional<Contact> contact_at(SQLite::Database& connection, std::int64_t position) {
  static const std::string sql = "SELECT " + records::joined_columns<Contact>("c", "p") +
                                 " FROM mail_queue_letters q JOIN contacts c ON c.id = "
                                 "q.contact_id JOIN practices p ON p.id = c.practice_id WHERE "
                                 "q.place = ?";
  RowQuery query(connection, sql.c_str());
  query.bind(1, position);
  if (!query.next()) {
    return std::nullopt;
  }
  Contact contact;
  records::read_row(query, contact, records::Joins::kRead);
  return contact;
}

std::optional<MailQueue> read_queue(SQLite::Database& connection) {
  SQLite::Statement head(connection,
                         "SELECT position, template_id, subject, body, started_at FROM "
                         "mail_queue WHERE id=1");
  if (!head.executeStep()) {
    return std::nullopt;
  }
  const auto optional_text = [&](int column) -> std::optional<std::string> {
    if (head.getColumn(column).isNull()) {
      return std::nullopt;
    }
    return head.getColumn(column).getString();
  };
  MailQueue queue;
  queue.position = head.getColumn(0).getInt64();
  if (!head.getColumn(1).isNull()) {
    queue.template_id = head.getColumn(1).getInt64();
  }
  queue.subject = optional_text(2);
  queue.body = optional_text(3);
  queue.started_at = head.getColumn(4).getString();
  RowQuery letters(connection,
                   "SELECT contact_id, name, state FROM mail_queue_letters ORDER BY place");
  while (letters.next()) {
    queue.letters.push_back({letters.integer(0), letters.text(1), letters.text(2)});
  }
  RowQuery left_out(connection,
                    "SELECT contact_id, name, reason FROM mail_queue_left_out ORDER BY place");
  while (left_out.next()) {
    queue.left_out.push_back({left_out.integer(0), left_out.text(1), left_out.text(2)});
  }
  queue.contact = contact_at(connection, queue.position);
  return queue;
}

// The queue's position when it is `position`; else why the step cannot be taken.
Result<std::int64_t> at_position(SQLite::Database& connection, std::int64_t position) {
  const std::optional<std::int64_t> stored = stored_position(connection);
  if (!stored) {
    return no_queue();
  }
  if (*stored != position) {
    return Error{"the mail queue is at letter " + std::to_string(*stored + 1) + ", not " +
                 std::to_string(position + 1) + ": it has moved on since this letter was shown"};
  }
  return *stored;
}

Result<Nothing> template_exists(SQLite::Database& connection,
                                const std::optional<std::int64_t>& id) {
  if (!id) {
    return Nothing{};
  }
  SQLite::Statement found(connection, "SELECT 1 FROM templates WHERE id=?");
  found.bind(1, *id);
  if (!found.executeStep()) {
    return no_record("template", *id);
  }
  return Nothing{};
}

// A step that ends on the queue as it then stands.
template <typename Step>
Result<MailQueue> step_queue(DbState& state, Step&& step) {
  return flattened(
      state.run<Result<MailQueue>>([&](SQLite::Database& connection) -> Result<MailQueue> {
        SQLite::Transaction transaction(connection);
        if (Result<Nothing> taken = step(connection); !taken) {
          return std::move(taken).error();
        }
        settle(connection, *stored_position(connection));
        std::optional<MailQueue> queue = read_queue(connection);
        transaction.commit();
        return *std::move(queue);
      }));
}

// Why `ids` gives no letter, when every contact was left out.
Error nobody_left(std::size_t no_address, std::size_t recent, std::int64_t days) {
  std::string text = "none of these contacts is left to e-mail: " + std::to_string(no_address) +
                     " without an address";
  if (recent > 0) {
    text += ", " + std::to_string(recent) + " e-mailed within the last " + std::to_string(days) +
            " days";
  }
  return Error{std::move(text)};
}

}  // namespace

Result<MailQueue> start_mail_queue(DbState& state, std::vector<std::int64_t> ids,
                                   std::optional<std::int64_t> template_id, bool include_recent,
                                   std::int64_t follow_up_days) {
  if (follow_up_days < 0 || follow_up_days > kMaxFollowUpDays) {
    return Error{"the follow-up days must be a whole number from 0 to " +
                 std::to_string(kMaxFollowUpDays)};
  }
  return flattened(
      state.run<Result<MailQueue>>([&](SQLite::Database& connection) -> Result<MailQueue> {
        SQLite::Transaction transaction(connection);
        if (stored_position(connection)) {
          return Error{"a mail queue is already open: continue it or discard it first"};
        }
        if (Result<Nothing> found = template_exists(connection, template_id); !found) {
          return std::move(found).error();
        }
        SQLite::Statement start(connection,
                                "INSERT INTO mail_queue (id, template_id) VALUES (1, ?)");
        if (template_id) {
          start.bind(1, *template_id);
        }
        start.exec();
        // Whether the contact was e-mailed within the window, computed with the same clock as the
        // history's times.
        SQLite::Statement contact(
            connection, std::string("SELECT ") + kFullNameSql + ", c.email, " +
                            "IFNULL(julianday('now') - julianday(" + last_emailed_sql("c") +
                            ") <= ?, 0) FROM contacts c WHERE c.id=?");
        SQLite::Statement letter(connection,
                                 "INSERT INTO mail_queue_letters (place, contact_id, name) VALUES "
                                 "(?, ?, ?)");
        SQLite::Statement left_out(connection,
                                   "INSERT INTO mail_queue_left_out (place, contact_id, name, "
                                   "reason) VALUES (?, ?, ?, ?)");
        std::int64_t letters = 0;
        std::size_t no_address = 0;
        std::size_t recent = 0;
        for (const std::int64_t id : ids) {
          contact.reset();
          contact.bind(1, follow_up_days);
          contact.bind(2, id);
          if (!contact.executeStep()) {
            return no_record("contact", id);
          }
          const std::string name = contact.getColumn(0).getString();
          const char* reason = nullptr;
          if (blank(contact.getColumn(1).getString())) {
            reason = db::kLeftOutNoAddress;
            ++no_address;
          } else if (!include_recent && contact.getColumn(2).getInt() != 0) {
            reason = db::kLeftOutRecent;
            ++recent;
          }
          SQLite::Statement& insert = reason == nullptr ? letter : left_out;
          insert.reset();
          insert.bind(1, static_cast<std::int64_t>(reason == nullptr ? letters++
                                                                     : no_address + recent - 1));
          insert.bind(2, id);
          insert.bind(3, name);
          if (reason != nullptr) {
            insert.bind(4, reason);
          }
          insert.exec();
        }
        if (letters == 0) {
          return nobody_left(no_address, recent, follow_up_days);
        }
        std::optional<MailQueue> queue = read_queue(connection);
        transaction.commit();
        return *std::move(queue);
      }));
}

Result<std::optional<MailQueue>> get_mail_queue(DbState& state) {
  return state.run<std::optional<MailQueue>>([](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection);
    if (const std::optional<std::int64_t> position = stored_position(connection)) {
      settle(connection, *position);
    }
    std::optional<MailQueue> queue = read_queue(connection);
    transaction.commit();
    return queue;
  });
}

Result<MailQueue> send_mail_queue_letter(DbState& state, std::int64_t position,
                                         std::string template_category, std::string template_title,
                                         std::string subject) {
  return step_queue(state, [&](SQLite::Database& connection) -> Result<Nothing> {
    if (Result<std::int64_t> at = at_position(connection, position); !at) {
      return std::move(at).error();
    }
    SQLite::Statement letter(connection, "SELECT contact_id FROM mail_queue_letters WHERE place=?");
    letter.bind(1, position);
    if (!letter.executeStep()) {
      return Error{"the mail queue is through: there is no letter left to send"};
    }
    const bool recorded = record_email(connection, letter.getColumn(0).getInt64(),
                                       template_category, template_title, subject);
    SQLite::Statement mark(connection, "UPDATE mail_queue_letters SET state=? WHERE place=?");
    mark.bind(1, recorded ? db::kLetterSent : db::kLetterDeleted);
    mark.bind(2, position);
    mark.exec();
    move_to(connection, position + 1);
    return Nothing{};
  });
}

Result<MailQueue> advance_mail_queue(DbState& state, std::int64_t position, std::string step) {
  if (step != "skip" && step != "back") {
    return Error{"the step must be \"skip\" or \"back\", not \"" + step + "\""};
  }
  return step_queue(state, [&](SQLite::Database& connection) -> Result<Nothing> {
    if (Result<std::int64_t> at = at_position(connection, position); !at) {
      return std::move(at).error();
    }
    if (step == "skip") {
      if (position >= letter_count(connection)) {
        return Error{"the mail queue is through: there is no letter left to skip"};
      }
      SQLite::Statement skip(connection,
                             "UPDATE mail_queue_letters SET state=? WHERE place=? AND state=?");
      skip.bind(1, db::kLetterSkipped);
      skip.bind(2, position);
      skip.bind(3, db::kLetterWaiting);
      skip.exec();
      move_to(connection, position + 1);
      return Nothing{};
    }
    SQLite::Statement before(connection,
                             "SELECT MAX(place) FROM mail_queue_letters WHERE place < ? AND "
                             "contact_id IN (SELECT id FROM contacts)");
    before.bind(1, position);
    before.executeStep();
    if (before.getColumn(0).isNull()) {
      return Error{"there is no letter before this one"};
    }
    move_to(connection, before.getColumn(0).getInt64());
    return Nothing{};
  });
}

Result<MailQueue> set_mail_queue_text(DbState& state, std::int64_t position,
                                      std::optional<std::int64_t> template_id, std::string subject,
                                      std::string body) {
  return step_queue(state, [&](SQLite::Database& connection) -> Result<Nothing> {
    if (Result<std::int64_t> at = at_position(connection, position); !at) {
      return std::move(at).error();
    }
    if (Result<Nothing> found = template_exists(connection, template_id); !found) {
      return found;
    }
    SQLite::Statement keep(connection,
                           "UPDATE mail_queue SET template_id=?, subject=?, body=? WHERE id=1");
    if (template_id) {
      keep.bind(1, *template_id);
    }
    keep.bindNoCopy(2, subject);
    keep.bindNoCopy(3, body);
    keep.exec();
    return Nothing{};
  });
}

Result<Nothing> discard_mail_queue(DbState& state) {
  return state.run<Nothing>([](SQLite::Database& connection) {
    SQLite::Transaction transaction(connection);
    connection.exec(
        "DELETE FROM mail_queue_letters; DELETE FROM mail_queue_left_out; DELETE FROM "
        "mail_queue;");
    transaction.commit();
    return Nothing{};
  });
}

}  // namespace quorvel
