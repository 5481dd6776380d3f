/*
 * Reads and extends the history of a contact. Each command does its database work inside
 * DbState::run, which holds the connection's lock and turns database exceptions into errors. Notes
 * are a single insert, while a sent e-mail changes the contact and its history together in a
 * transaction.
 */
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <string>

#include "commands/commands.hpp"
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

Result<std::int64_t> add_contact_note(DbState& state, std::int64_t id, std::string note) {
  // Checked before the lock is taken, so a note of only spaces, tabs or line breaks never reaches
  // the database.
  if (note.find_first_not_of(" \t\r\n") == std::string::npos) {
    return Error{"a note needs some text"};
  }
  return state.run<std::int64_t>([&](SQLite::Database& connection) {
    SQLite::Statement insert(connection,
                             "INSERT INTO contact_history (contact_id, kind, note) VALUES (?,?,?)");
    insert.bind(1, id);
    insert.bind(2, db::kEntryNote);
    // The statement refers to the text without copying it; `note` belongs to the enclosing
    // function and outlives the insert.
    insert.bindNoCopy(3, note);
    insert.exec();
    // The last row identifier belongs to the connection, so it must be read while the lock still
    // keeps other commands from inserting.
    return connection.getLastInsertRowid();
  });
}

Result<Nothing> record_email_sent(DbState& state, std::int64_t id, std::string template_category,
                                  std::string template_title, std::string subject) {
  return state.run<Nothing>([&](SQLite::Database& connection) {
    // The mark and the entry are one change: either both are stored or neither is.
    SQLite::Transaction transaction(connection);
    SQLite::Statement mark(connection,
                           "UPDATE contacts SET emailed=1, updated_at=datetime('now') WHERE id=?");
    mark.bind(1, id);
    mark.exec();
    // Like a mark, a contact that no longer exists gets nothing and is no error.
    SQLite::Statement record(connection,
                             "INSERT INTO contact_history (contact_id, kind, template_category, "
                             "template_title, subject) SELECT id, ?, ?, ?, ? FROM contacts "
                             "WHERE id=?");
    // Parameters 1 to 4 fill the selected columns and 5 picks the contact.
    record.bind(1, db::kEntryEmailed);
    record.bindNoCopy(2, template_category);
    record.bindNoCopy(3, template_title);
    record.bindNoCopy(4, subject);
    record.bind(5, id);
    record.exec();
    // An exception before this point destroys the transaction uncommitted, which rolls back the
    // mark too.
    transaction.commit();
    return Nothing{};
  });
}

}  // namespace quorvel
