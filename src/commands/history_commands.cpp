#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <glib.h>

#include <string>
#include <utility>

#include "commands/command_errors.hpp"
#include "commands/commands.hpp"
#include "commands/email_record.hpp"
#include "db/row_query.hpp"
#include "db/schema.hpp"
#include "records/record_sql.hpp"

namespace quorvel {

Result<std::vector<HistoryEntry>> get_contact_history(DbState& state, std::int64_t id) {
  return state.run<std::vector<HistoryEntry>>([id](SQLite::Database& connection) {
    // Entries of the same second keep the order they were written in.
    static const std::string sql =
        records::select_sql<HistoryEntry>() + " WHERE contact_id=? ORDER BY at DESC, id DESC";
    RowQuery query(connection, sql.c_str());
    query.bind(1, id);
    std::vector<HistoryEntry> entries;
    while (query.next()) {
      records::read_row(query, entries.emplace_back());
    }
    return entries;
  });
}

namespace {

// Whether `text` shows nothing: only white space, control characters (NUL among them) and
// invisible formatting characters such as the zero-width space.
bool shows_nothing(const std::string& text) {
  for (const gchar* at = text.c_str(); at < text.c_str() + text.size(); at = g_utf8_next_char(at)) {
    const gunichar character = g_utf8_get_char(at);
    const GUnicodeType type = g_unichar_type(character);
    if (!g_unichar_isspace(character) && type != G_UNICODE_CONTROL && type != G_UNICODE_FORMAT) {
      return false;
    }
  }
  return true;
}

}  // namespace

Result<std::int64_t> add_contact_note(DbState& state, std::int64_t id, std::string note) {
  if (shows_nothing(note)) {
    return Error{"a note needs some text"};
  }
  Result<Result<std::int64_t>> added =
      state.run<Result<std::int64_t>>([&](SQLite::Database& connection) -> Result<std::int64_t> {
        SQLite::Statement insert(connection,
                                 "INSERT INTO contact_history (contact_id, kind, note) SELECT id, "
                                 "?, ? FROM contacts WHERE id=?");
        insert.bind(1, db::kEntryNote);
        insert.bindNoCopy(2, note);
        insert.bind(3, id);
        if (insert.exec() == 0) {
          return no_record("contact", id);
        }
        return connection.getLastInsertRowid();
      });
  if (!added) {
    return std::move(added).error();
  }
  return *std::move(added);
}

bool record_email(SQLite::Database& connection, std::int64_t id,
                  const std::string& template_category, const std::string& template_title,
                  const std::string& subject) {
  SQLite::Statement mark(connection,
                         "UPDATE contacts SET emailed=1, updated_at=datetime('now') WHERE id=?");
  mark.bind(1, id);
  if (mark.exec() == 0) {
    return false;
  }
  SQLite::Statement record(connection,
                           "INSERT INTO contact_history (contact_id, kind, template_category, "
                           "template_title, subject) SELECT id, ?, ?, ?, ? FROM contacts "
                           "WHERE id=?");
  record.bind(1, db::kEntryEmailed);
  record.bindNoCopy(2, template_category);
  record.bindNoCopy(3, template_title);
  record.bindNoCopy(4, subject);
  record.bind(5, id);
  record.exec();
  return true;
}

Result<Nothing> record_email_sent(DbState& state, std::int64_t id, std::string template_category,
                                  std::string template_title, std::string subject) {
  Result<Result<Nothing>> recorded =
      state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
        // The mark and the entry are one change: either both are stored or neither is.
        SQLite::Transaction transaction(connection);
        // An e-mail to a contact deleted meanwhile is said to be unrecorded, as a note is; a
        // silent success would tell the user it was kept.
        if (!record_email(connection, id, template_category, template_title, subject)) {
          return no_record("contact", id);
        }
        transaction.commit();
        return Nothing{};
      });
  if (!recorded) {
    return std::move(recorded).error();
  }
  return *std::move(recorded);
}

namespace {

// Changes a note that is there and not deleted; the one answer for any other identifier.
Result<Nothing> change_note(DbState& state, std::int64_t id, const char* assignments,
                            const std::string* text) {
  Result<Result<Nothing>> changed =
      state.run<Result<Nothing>>([&](SQLite::Database& connection) -> Result<Nothing> {
        SQLite::Statement update(connection, std::string("UPDATE contact_history SET ") +
                                                 assignments +
                                                 " WHERE id=? AND kind=? AND deleted_at=''");
        int parameter = 1;
        if (text != nullptr) {
          update.bindNoCopy(parameter++, *text);
        }
        update.bind(parameter++, id);
        update.bind(parameter, db::kEntryNote);
        if (update.exec() == 0) {
          return Error{"no note has the identifier " + std::to_string(id) +
                       "; it may have been deleted"};
        }
        return Nothing{};
      });
  if (!changed) {
    return std::move(changed).error();
  }
  return *std::move(changed);
}

constexpr const char* kNow = "strftime('%Y-%m-%dT%H:%M:%SZ','now')";

}  // namespace

Result<Nothing> edit_contact_note(DbState& state, std::int64_t id, const std::string& note) {
  if (shows_nothing(note)) {
    return Error{"a note needs some text"};
  }
  static const std::string assignments = std::string("note=?, edited_at=") + kNow;
  return change_note(state, id, assignments.c_str(), &note);
}

Result<Nothing> delete_contact_note(DbState& state, std::int64_t id) {
  static const std::string assignments = std::string("deleted_at=") + kNow;
  return change_note(state, id, assignments.c_str(), nullptr);
}

}  // namespace quorvel
