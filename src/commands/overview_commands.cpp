#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Exception.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <unordered_map>

#include "commands/commands.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {

// One query over all contacts, grouped here by practice, instead of one query per
// practice: the per-practice queries alone cost twice what reading every row once
// does. Contacts come in practice order, then by last and first name; equal names keep
// the order of their identifiers, as the per-practice query yields them.
Result<std::vector<PracticeWithContacts>> get_practices_with_contacts(DbState& state) {
  return state.run<std::vector<PracticeWithContacts>>([](SQLite::Database& connection) {
    std::vector<PracticeWithContacts> tree;
    std::unordered_map<std::int64_t, PracticeWithContacts*> by_id;
    {
      RowQuery practices(connection, sql_rows::kSelectPractices);
      while (practices.next()) {
        tree.push_back({sql_rows::practice_at(practices), {}});
      }
    }
    by_id.reserve(tree.size());
    for (PracticeWithContacts& entry : tree) {
      by_id.emplace(*entry.practice.id, &entry);
    }

    RowQuery contacts(
        connection,
        "SELECT id, practice_id, salutation, first_name, last_name, title, email, phone, "
        "emailed, notes FROM contacts ORDER BY practice_id, last_name, first_name, id");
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
      const std::int64_t practice_id = contacts.integer(1);
      if (owner_id != practice_id) {
        hand_over();
        const auto found = by_id.find(practice_id);
        owner = found == by_id.end() ? nullptr : found->second;
        owner_id = practice_id;
      }
      if (owner == nullptr) {
        continue;  // no such practice: not part of the tree
      }
      const Practice& practice = owner->practice;
      Contact& contact = batch.emplace_back();
      contact.id = contacts.integer(0);
      contact.practice_id = practice_id;
      contact.practice_name = practice.name;
      contact.practice_category = practice.category;
      contact.practice_city = practice.city;
      contact.practice_state = practice.state;
      sql_rows::read_person_columns(contacts, 2, contact);
    }
    hand_over();
    return tree;
  });
}

Result<Stats> get_stats(DbState& state) {
  return state.run<Stats>([](SQLite::Database& connection) {
    Stats stats;
    stats.total_practices = connection.execAndGet("SELECT COUNT(*) FROM practices").getInt64();
    stats.total_contacts = connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64();
    stats.with_email =
        connection.execAndGet("SELECT COUNT(*) FROM contacts WHERE email != ''").getInt64();
    stats.sent =
        connection.execAndGet("SELECT COUNT(*) FROM contacts WHERE emailed=1 AND email != ''")
            .getInt64();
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
