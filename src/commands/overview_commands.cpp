#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

#include "commands/commands.hpp"
#include "commands/sql_rows.hpp"

namespace quorvel {

CommandResult<std::vector<PracticeWithContacts>> get_practices_with_contacts(DbState& state) {
  return state.run<std::vector<PracticeWithContacts>>([](SQLite::Database& connection) {
    std::vector<PracticeWithContacts> tree;
    {
      SQLite::Statement practices(connection, sql_rows::kSelectPractices);
      while (practices.executeStep()) tree.push_back({sql_rows::practice_at(practices), {}});
    }
    SQLite::Statement contacts_of(
        connection,
        "SELECT id, practice_id, salutation, first_name, last_name, title, email, phone, "
        "emailed, notes FROM contacts WHERE practice_id=? ORDER BY last_name, first_name");
    for (PracticeWithContacts& entry : tree) {
      const Practice& practice = entry.practice;
      contacts_of.reset();
      contacts_of.bind(1, *practice.id);
      while (contacts_of.executeStep()) {
        Contact& contact = entry.contacts.emplace_back();
        contact.id = contacts_of.getColumn(0).getInt64();
        contact.practice_id = contacts_of.getColumn(1).getInt64();
        contact.practice_name = practice.name;
        contact.practice_category = practice.category;
        contact.practice_city = practice.city;
        contact.practice_state = practice.state;
        sql_rows::read_person_columns(contacts_of, 2, contact);
      }
    }
    return tree;
  });
}

CommandResult<Stats> get_stats(DbState& state) {
  return state.run<Stats>([](SQLite::Database& connection) {
    Stats stats;
    stats.total_practices = connection.execAndGet("SELECT COUNT(*) FROM practices").getInt64();
    stats.total_contacts = connection.execAndGet("SELECT COUNT(*) FROM contacts").getInt64();
    stats.with_email =
        connection.execAndGet("SELECT COUNT(*) FROM contacts WHERE email != ''").getInt64();
    stats.sent =
        connection.execAndGet("SELECT COUNT(*) FROM contacts WHERE emailed=1 AND email != ''")
            .getInt64();
    SQLite::Statement categories(
        connection, "SELECT category, COUNT(*) FROM practices GROUP BY category ORDER BY category");
    // The header's figures matter more than a complete sidebar: a failing step only
    // ends the category list.
    try {
      while (categories.executeStep()) {
        stats.categories.push_back(
            {categories.getColumn(0).getString(), categories.getColumn(1).getInt64()});
      }
    } catch (const SQLite::Exception&) {
    }
    return stats;
  });
}

}  // namespace quorvel
