#include "import/stored_standing.hpp"

#include <SQLiteCpp/Statement.h>

#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "commands/practice_import.hpp"
#include "db/row_query.hpp"
#include "duplicates/match_keys.hpp"
#include "records/record_sql.hpp"
#include "sheet_import/sheet_reading.hpp"

namespace quorvel {

namespace {

// The keys under which a contact is taken for one already stored; an empty key matches none.
std::string email_key(const Contact& contact) { return duplicates::exact_key(contact.email); }

std::string full_name_key(const Contact& contact) {
  const std::string first = duplicates::folded_words(contact.first_name);
  const std::string last = duplicates::folded_words(contact.last_name);
  if (first.empty() && last.empty()) {
    return {};
  }
  return first + '\n' + last;
}

// The contacts of one stored practice, found by either key.
class StoredContacts {
 public:
  void add(const Contact& contact, std::size_t index) {
    if (std::string key = email_key(contact); !key.empty()) {
      by_email_.emplace(std::move(key), index);
    }
    if (std::string key = full_name_key(contact); !key.empty()) {
      by_name_.emplace(std::move(key), index);
    }
  }

  // The position of the stored contact `contact` matches; nothing when none does.
  [[nodiscard]] std::optional<std::size_t> match(const Contact& contact) const {
    if (const auto found = by_email_.find(email_key(contact)); found != by_email_.end()) {
      return found->second;
    }
    if (const auto found = by_name_.find(full_name_key(contact)); found != by_name_.end()) {
      return found->second;
    }
    return std::nullopt;
  }

 private:
  std::unordered_map<std::string, std::size_t> by_email_;
  std::unordered_map<std::string, std::size_t> by_name_;
};

// A stored practice an import adds to: the record, its contacts and their keys, and those of
// the contacts the plan adds (positions past the stored ones, which have no record to fill).
struct StoredPractice {
  Practice practice;
  std::vector<Contact> contacts;
  StoredContacts keys;
};

// The first stored practice of each name key: the one whose contacts an import adds to.
std::unordered_map<std::string, Practice> stored_practices_by_key(SQLite::Database& connection) {
  static const std::string sql = records::select_sql<Practice>() + " ORDER BY id";
  RowQuery query(connection, sql.c_str());
  std::unordered_map<std::string, Practice> practices;
  while (query.next()) {
    Practice practice;
    records::read_row(query, practice);
    practices.try_emplace(stored_name_key(practice.name), std::move(practice));
  }
  return practices;
}

StoredPractice with_stored_contacts(SQLite::Database& connection, Practice practice) {
  static const std::string sql =
      records::select_sql<Contact>() + " WHERE practice_id=? ORDER BY id";
  RowQuery query(connection, sql.c_str());
  query.bind(1, *practice.id);
  StoredPractice stored{std::move(practice), {}, {}};
  while (query.next()) {
    Contact& contact = stored.contacts.emplace_back();
    records::read_row(query, contact);
    stored.keys.add(contact, stored.contacts.size() - 1);
  }
  return stored;
}

// Copies into `stored` the file's value of every text field that is empty in it; answers
// whether any was. Identifiers, flags and joined fields are never copied.
template <typename Record>
bool fill_empty_fields(Record& stored, const Record& incoming) {
  bool filled = false;
  records::for_each_field<Record>([&](const auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (!records::kIsJoined<F> && !records::kIsDerived<F>) {
      using Value = std::remove_cvref_t<decltype(stored.*field.member)>;
      if constexpr (std::is_same_v<Value, std::string>) {
        std::string& target = stored.*field.member;
        const std::string& source = incoming.*field.member;
        if (target.empty() && !source.empty()) {
          target = source;
          filled = true;
        }
      }
    }
  });
  return filled;
}

// The stored records the file's values fill, each filled once in turn however often the file
// names it: the first value found for an empty field is kept.
class Filling {
 public:
  void fill(const ImportedPractice& planned) {
    fill_into(practices_, *planned.stored, planned.group.practice);
    for (const KnownContact& known : planned.known) {
      fill_into(contacts_, known.stored, known.incoming);
    }
  }

  // How many stored records gain a value.
  [[nodiscard]] std::int64_t count() const {
    return static_cast<std::int64_t>(practices_.changed.size() + contacts_.changed.size());
  }

  void save(SQLite::Database& connection) const {
    practices_.save(connection);
    contacts_.save(connection);
  }

 private:
  template <typename Record>
  struct Filled {
    std::unordered_map<std::int64_t, Record> current;
    std::unordered_set<std::int64_t> changed;

    void save(SQLite::Database& connection) const {
      for (const std::int64_t id : changed) {
        records::save(connection, current.at(id));
      }
    }
  };

  template <typename Record>
  static void fill_into(Filled<Record>& filled, const Record& stored, const Record& incoming) {
    Record& record = filled.current.try_emplace(*stored.id, stored).first->second;
    if (fill_empty_fields(record, incoming)) {
      filled.changed.insert(*stored.id);
    }
  }

  Filled<Practice> practices_;
  Filled<Contact> contacts_;
};

}  // namespace

std::vector<ImportedPractice> plan_import(SQLite::Database& connection,
                                          std::vector<PracticeWithContacts> groups) {
  const std::unordered_map<std::string, Practice> stored_names =
      stored_practices_by_key(connection);
  std::unordered_map<std::int64_t, StoredPractice> opened;  // by the stored practice's id
  std::vector<ImportedPractice> plan;
  plan.reserve(groups.size());
  for (PracticeWithContacts& group : groups) {
    const auto named = stored_names.find(stored_name_key(group.practice.name));
    if (named == stored_names.end()) {
      plan.push_back({std::move(group), std::nullopt, {}});
      continue;
    }
    auto [entry, first] = opened.try_emplace(*named->second.id);
    if (first) {
      entry->second = with_stored_contacts(connection, named->second);
    }
    StoredPractice& stored = entry->second;
    ImportedPractice planned{{std::move(group.practice), {}}, stored.practice, {}};
    for (Contact& contact : group.contacts) {
      const std::optional<std::size_t> match = stored.keys.match(contact);
      if (!match) {
        // Kept under a position no stored contact has, so that a second copy is left out.
        stored.keys.add(contact, stored.contacts.size() + planned.group.contacts.size());
        planned.group.contacts.push_back(std::move(contact));
      } else if (*match < stored.contacts.size()) {
        planned.known.push_back({stored.contacts[*match], std::move(contact)});
      }
    }
    plan.push_back(std::move(planned));
  }
  return plan;
}

ImportOutcome store_plan(SQLite::Database& connection, std::vector<ImportedPractice>& plan,
                         bool fill_empty) {
  ImportedContacts contacts(connection);
  ImportOutcome outcome;
  std::vector<PracticeWithContacts> fresh;
  std::unordered_set<std::int64_t> added_to;
  Filling filling;
  for (ImportedPractice& planned : plan) {
    if (!planned.stored) {
      fresh.push_back(std::move(planned.group));
      continue;
    }
    const std::int64_t practice_id = *planned.stored->id;
    for (Contact& contact : planned.group.contacts) {
      contacts.insert(contact, practice_id);
      ++outcome.contacts;
      added_to.insert(practice_id);
    }
    if (fill_empty) {
      filling.fill(planned);
    }
  }
  contacts.record_marked_sent();
  filling.save(connection);
  outcome.practices = static_cast<std::int64_t>(fresh.size());
  outcome.contacts += insert_practices(connection, fresh);
  outcome.added_to = static_cast<std::int64_t>(added_to.size());
  outcome.filled = filling.count();
  return outcome;
}

ImportPlanCounts count_plan(const std::vector<PracticeWithContacts>& groups,
                            const std::vector<ImportedPractice>& plan) {
  ImportPlanCounts counts;
  for (const PracticeWithContacts& group : groups) {
    for (const Contact& contact : group.contacts) {
      if (counts.first_contacts.size() == kFirstContactsShown) {
        break;
      }
      counts.first_contacts.push_back(contact);
      counts.first_contacts.back().practice_name = group.practice.name;
    }
  }
  std::unordered_set<std::int64_t> with_new;
  std::unordered_set<std::int64_t> nothing_new;
  Filling filling;
  for (const ImportedPractice& planned : plan) {
    const auto contacts = static_cast<std::int64_t>(planned.group.contacts.size());
    counts.contacts += contacts;
    for (const Contact& contact : planned.group.contacts) {
      counts.marked_sent += contact.emailed ? 1 : 0;
    }
    if (!planned.stored) {
      ++counts.new_practices;
      continue;
    }
    const std::int64_t id = *planned.stored->id;
    (contacts > 0 ? with_new : nothing_new).insert(id);
    counts.known_contacts += static_cast<std::int64_t>(planned.known.size());
    filling.fill(planned);
  }
  // A stored practice the file names twice counts once, by what all its groups add.
  for (const std::int64_t id : with_new) {
    nothing_new.erase(id);
  }
  counts.stored_with_new_contacts = static_cast<std::int64_t>(with_new.size());
  counts.stored_with_nothing_new = static_cast<std::int64_t>(nothing_new.size());
  counts.fillable = filling.count();
  return counts;
}

std::vector<PreviewedPractice> previewed_practices(std::vector<PracticeWithContacts> groups,
                                                   const std::vector<ImportedPractice>& plan) {
  std::vector<PreviewedPractice> previewed;
  previewed.reserve(groups.size());
  for (std::size_t index = 0; index < groups.size() && index < plan.size(); ++index) {
    const ImportedPractice& planned = plan[index];
    previewed.push_back({std::move(groups[index].practice), std::move(groups[index].contacts),
                         planned.stored ? "stored" : "new",
                         static_cast<std::int64_t>(planned.group.contacts.size())});
  }
  return previewed;
}

}  // namespace quorvel
