#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>

#include "commands/change_log.hpp"
#include "commands/command_errors.hpp"
#include "commands/commands.hpp"
#include "commands/contact_list.hpp"
#include "commands/practice_list.hpp"
#include "commands/record_kinds.hpp"
#include "duplicates/duplicate_groups.hpp"

namespace quorvel {
namespace {

using duplicates::Group;

// The sets of records of `kind` the user said were no duplicates.
std::vector<std::vector<std::int64_t>> dismissed_sets(SQLite::Database& connection,
                                                      const char* kind) {
  SQLite::Statement query(connection,
                          "SELECT r.dismissal_id, r.record_id FROM duplicate_dismissal_records r "
                          "JOIN duplicate_dismissals d ON d.id = r.dismissal_id WHERE d.kind=? "
                          "ORDER BY r.dismissal_id");
  query.bind(1, kind);
  std::vector<std::vector<std::int64_t>> sets;
  std::int64_t current = 0;
  while (query.executeStep()) {
    const std::int64_t dismissal = query.getColumn(0).getInt64();
    if (sets.empty() || dismissal != current) {
      sets.emplace_back();
      current = dismissal;
    }
    sets.back().push_back(query.getColumn(1).getInt64());
  }
  return sets;
}

template <typename Record>
std::vector<std::int64_t> ids_of(const std::vector<Record>& records) {
  std::vector<std::int64_t> ids;
  ids.reserve(records.size());
  for (const Record& record : records) {
    ids.push_back(record.id.value_or(0));
  }
  return ids;
}

// The groups of `records` (grouped by `group`) that were not dismissed under `kind`.
template <typename Record, typename GroupRecords>
std::vector<Group> shown_groups(SQLite::Database& connection, const char* kind,
                                const std::vector<Record>& records, GroupRecords&& group) {
  return duplicates::without_dismissed(group(records), ids_of(records),
                                       dismissed_sets(connection, kind));
}

std::vector<Group> shown_practice_groups(SQLite::Database& connection,
                                         const std::vector<Practice>& practices) {
  return shown_groups(connection, kKindPractices, practices,
                      [](const auto& records) { return duplicates::practice_groups(records); });
}

// Each practice of a shown group stands in for by the group's first.
duplicates::PracticeStandIns stand_ins_of(const std::vector<Group>& groups,
                                          const std::vector<Practice>& practices) {
  duplicates::PracticeStandIns stand_ins;
  for (const Group& group : groups) {
    for (const std::size_t member : group.members) {
      stand_ins[practices[member].id.value_or(0)] = practices[group.members.front()].id.value_or(0);
    }
  }
  return stand_ins;
}

std::vector<Group> shown_contact_groups(SQLite::Database& connection,
                                        const std::vector<Contact>& contacts,
                                        const duplicates::PracticeStandIns& stand_ins) {
  return shown_groups(connection, kKindContacts, contacts, [&](const auto& records) {
    return duplicates::contact_groups(records, stand_ins);
  });
}

template <typename Record>
DuplicateGroup<Record> group_record(const Group& group, const std::vector<Record>& records,
                                    std::size_t left_out = SIZE_MAX) {
  DuplicateGroup<Record> answer{group.why, {}};
  for (const std::size_t member : group.members) {
    if (member != left_out) {
      answer.records.push_back(records[member]);
    }
  }
  return answer;
}

template <typename Record>
std::vector<DuplicateGroup<Record>> group_records(const std::vector<Group>& groups,
                                                  const std::vector<Record>& records) {
  std::vector<DuplicateGroup<Record>> answer;
  answer.reserve(groups.size());
  for (const Group& group : groups) {
    answer.push_back(group_record(group, records));
  }
  return answer;
}

// The stored records that `candidate` would be a duplicate of: the group it makes with
// them, without it. Its own stored row, when it has one, is no duplicate of it.
template <typename Record, typename Groups>
DuplicateGroup<Record> group_of_candidate(Record candidate, std::vector<Record> stored,
                                          Groups&& shown) {
  std::erase_if(stored, [&](const Record& record) {
    return candidate.id.has_value() && record.id == candidate.id;
  });
  stored.insert(stored.begin(), std::move(candidate));
  for (const Group& group : shown(stored)) {
    if (std::find(group.members.begin(), group.members.end(), 0) != group.members.end()) {
      return group_record(group, stored, 0);
    }
  }
  return {};
}

}  // namespace

Result<Duplicates> find_duplicates(DbState& state) {
  return state.run<Duplicates>([](SQLite::Database& connection) {
    const std::vector<Practice> practices = practices_by_name(connection);
    const std::vector<Group> practice_groups = shown_practice_groups(connection, practices);
    const std::vector<Contact> contacts = contacts_in_list_order(connection);
    const std::vector<Group> contact_groups =
        shown_contact_groups(connection, contacts, stand_ins_of(practice_groups, practices));
    return Duplicates{group_records(practice_groups, practices),
                      group_records(contact_groups, contacts)};
  });
}

Result<PracticeGroup> find_practice_duplicates(DbState& state, Practice practice) {
  return state.run<PracticeGroup>([&](SQLite::Database& connection) {
    return group_of_candidate(std::move(practice), practices_by_name(connection),
                              [&](const std::vector<Practice>& practices) {
                                return shown_practice_groups(connection, practices);
                              });
  });
}

Result<ContactGroup> find_contact_duplicates(DbState& state, Contact contact) {
  return state.run<ContactGroup>([&](SQLite::Database& connection) {
    const std::vector<Practice> practices = practices_by_name(connection);
    const duplicates::PracticeStandIns stand_ins =
        stand_ins_of(shown_practice_groups(connection, practices), practices);
    return group_of_candidate(std::move(contact), contacts_in_list_order(connection),
                              [&](const std::vector<Contact>& contacts) {
                                return shown_contact_groups(connection, contacts, stand_ins);
                              });
  });
}

Result<ImportDuplicates> count_import_duplicates(DbState& state,
                                                 std::vector<PracticeWithContacts> incoming) {
  return state.run<ImportDuplicates>([&](SQLite::Database& connection) {
    // The records to come are grouped with the stored ones, under identifiers no stored
    // record has; one of them is a likely duplicate when its group holds a stored record.
    std::vector<Practice> practices = practices_by_name(connection);
    std::vector<Contact> contacts = contacts_in_list_order(connection);
    const std::size_t stored_practices = practices.size();
    const std::size_t stored_contacts = contacts.size();
    std::int64_t coming_practice = 0;
    std::int64_t coming_contact = 0;
    for (PracticeWithContacts& entry : incoming) {
      const std::int64_t id = --coming_practice;
      entry.practice.id = id;
      practices.push_back(std::move(entry.practice));
      for (Contact& contact : entry.contacts) {
        contact.id = --coming_contact;
        contact.practice_id = id;
        contacts.push_back(std::move(contact));
      }
    }
    const auto with_stored = [](const std::vector<Group>& groups, std::size_t stored) {
      std::int64_t count = 0;
      for (const Group& group : groups) {
        if (group.members.front() < stored) {
          count += static_cast<std::int64_t>(
              std::count_if(group.members.begin(), group.members.end(),
                            [&](std::size_t member) { return member >= stored; }));
        }
      }
      return count;
    };
    const std::vector<Group> practice_groups = duplicates::practice_groups(practices);
    const std::vector<Group> contact_groups =
        duplicates::contact_groups(contacts, stand_ins_of(practice_groups, practices));
    return ImportDuplicates{with_stored(practice_groups, stored_practices),
                            with_stored(contact_groups, stored_contacts)};
  });
}

Result<std::int64_t> dismiss_duplicates(DbState& state, std::string kind,
                                        std::vector<std::int64_t> ids) {
  const char* table = table_of_kind(kind);
  if (table == nullptr) {
    return Error{"the kind of records is `practices` or `contacts`, not `" + kind + "`"};
  }
  if (auto refused = refused_group(ids)) {
    return std::move(*refused);
  }
  Result<Result<std::int64_t>> dismissed =
      state.run<Result<std::int64_t>>([&](SQLite::Database& connection) -> Result<std::int64_t> {
        SQLite::Transaction transaction(connection);
        if (auto missing = changes::first_missing(connection, table, changes::id_list(ids))) {
          return no_record(kind == kKindPractices ? "practice" : "contact", *missing);
        }
        SQLite::Statement dismissal(connection,
                                    "INSERT INTO duplicate_dismissals (kind) VALUES (?)");
        dismissal.bind(1, kind);
        dismissal.exec();
        const std::int64_t id = connection.getLastInsertRowid();
        SQLite::Statement member(connection,
                                 "INSERT INTO duplicate_dismissal_records (dismissal_id, "
                                 "record_id) VALUES (?, ?)");
        for (const std::int64_t record : ids) {
          member.bind(1, id);
          member.bind(2, record);
          member.exec();
          member.reset();
        }
        transaction.commit();
        return id;
      });
  if (!dismissed) {
    return std::move(dismissed).error();
  }
  return *std::move(dismissed);
}

}  // namespace quorvel
