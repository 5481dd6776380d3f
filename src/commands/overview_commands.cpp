#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "commands/commands.hpp"
#include "commands/practice_list.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"

namespace quorvel {

// One query over all contacts, grouped here by practice, instead of one query per
// practice: the per-practice queries alone cost twice what reading every row once
// does. Contacts come in practice order, then by last and first name; equal names keep
// the order of their identifiers, as the per-practice query yields them.
Result<std::vector<PracticeWithContacts>> get_practices_with_contacts(DbState& state) {
  return state.run<std::vector<PracticeWithContacts>>([](SQLite::Database& connection) {
    std::vector<PracticeWithContacts> tree;
    std::unordered_map<std::int64_t, PracticeWithContacts*> by_id;
    for (Practice& practice : practices_by_name(connection)) {
      tree.push_back({std::move(practice), {}});
    }
    by_id.reserve(tree.size());
    for (PracticeWithContacts& entry : tree) {
      by_id.emplace(*entry.practice.id, &entry);
    }

    static const std::string sql =
        records::select_sql<Contact>() + " ORDER BY practice_id, last_name, first_name, id";
    static const int practice_id_column = records::column_index(&Contact::practice_id);
    RowQuery contacts(connection, sql.c_str());
    // Rows of one practice gather in `batch`, whose storage is reused, and move to
    // their practice in one allocation when the next practice begins.
    std::vector<Contact> batch;
    PracticeWithContacts* owner = nullptr;
    std::optional<std::int64_t> owner_id;
    const auto hand_over = [&] {
      if (owner != nullptr) {
        owner->contacts.assign(std::make_move_iterator(batch.begin()),
                               std::make_move_iterator(batch.end()));
      }
      batch.clear();
    };
    while (contacts.next()) {
      const std::int64_t practice_id = contacts.integer(practice_id_column);
      if (owner_id != practice_id) {
        hand_over();
        const auto found = by_id.find(practice_id);
        owner = found == by_id.end() ? nullptr : found->second;
        owner_id = practice_id;
      }
      if (owner == nullptr) {
        continue;  // no such practice: not part of the tree
      }
      Contact& contact = batch.emplace_back();
      records::read_row(contacts, contact);
      records::copy_joined(contact, owner->practice);
    }
    hand_over();
    return tree;
  });
}

Result<std::optional<PracticeWithContacts>> get_practice_with_contacts(DbState& state,
                                                                       std::int64_t id) {
  return state.run<std::optional<PracticeWithContacts>>([id](SQLite::Database& connection) {
    static const std::string practice_sql = records::select_sql<Practice>() + " WHERE id = ?";
    RowQuery practice(connection, practice_sql.c_str());
    practice.bind(1, id);
    std::optional<PracticeWithContacts> entry;
    if (!practice.next()) {
      return entry;
    }
    records::read_row(practice, entry.emplace().practice);
    // The tree's order within a practice, as get_practices_with_contacts reads it.
    static const std::string contacts_sql =
        records::select_sql<Contact>() +
        " WHERE practice_id = ? ORDER BY last_name, first_name, id";
    RowQuery contacts(connection, contacts_sql.c_str());
    contacts.bind(1, id);
    while (contacts.next()) {
      Contact& contact = entry->contacts.emplace_back();
      records::read_row(contacts, contact);
      records::copy_joined(contact, entry->practice);
    }
    return entry;
  });
}

Result<Stats> get_stats(DbState& state) {
  return state.run<Stats>([](SQLite::Database& connection) {
    Stats stats;
    stats.total_practices = connection.execAndGet("SELECT COUNT(*) FROM practices").getInt64();
    // The contacts' three figures in one pass over the table: a pass of its own for each
    // took the header's figures to almost a tenth of reading the whole contact list.
    RowQuery contacts(connection,
                      "SELECT COUNT(*), COUNT(CASE WHEN email != '' THEN 1 END), "
                      "COUNT(CASE WHEN emailed=1 AND email != '' THEN 1 END) FROM contacts");
    contacts.next();
    stats.total_contacts = contacts.integer(0);
    stats.with_email = contacts.integer(1);
    stats.sent = contacts.integer(2);
    RowQuery categories(
        connection, "SELECT category, COUNT(*) FROM practices GROUP BY category ORDER BY category");
    // The header's figures matter more than a complete sidebar: an unreadable row is
    // left out, and a failing step ends the category list.
    for (;;) {
      try {
        if (!categories.next()) {
          break;
        }
      } catch (const SQLite::Exception&) {
        break;
      }
      try {
        stats.categories.push_back({categories.text(0), categories.integer(1)});
      } catch (const SQLite::Exception&) {
        continue;
      }
    }
    return stats;
  });
}

}  // namespace quorvel
