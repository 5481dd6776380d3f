#include "export/stored_rows.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "commands/change_log.hpp"
#include "commands/field_log_reads.hpp"
#include "db/row_query.hpp"
#include "records/record_sql.hpp"
#include "result/call_errors.hpp"

namespace quorvel {

namespace {

// Binds the category to ?1 and, for a selection, the identifiers' list to ?2.
void bind_sheet(RowQuery& query, const std::string& category, const std::string& ids) {
  query.bind(1, category);
  if (!ids.empty()) {
    query.bind(2, ids);
  }
}

// SQLite's json_each holds the whole array it reads, parsed: a million identifiers at once
// took more than the rest of a CSV export. They go to it in slices of this many.
constexpr std::size_t kIdsPerSlice = 8192;

// Hands `ids`, in order, to `each` as JSON arrays of at most kIdsPerSlice of them.
void for_each_slice(const std::vector<std::int64_t>& ids,
                    const std::function<void(const std::string& slice)>& each) {
  for (std::size_t first = 0; first < ids.size(); first += kIdsPerSlice) {
    const auto begin = ids.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end =
        ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), first + kIdsPerSlice));
    each(changes::id_list(std::vector<std::int64_t>(begin, end)));
  }
}

}  // namespace

WorkbookSource stored_practices(SQLite::Database& connection,
                                std::optional<std::vector<std::int64_t>> selected) {
  // With a selection, a practice comes only when it holds a selected contact (?2 the
  // identifiers), and only its selected contacts come with it.
  std::string ids = selected ? changes::id_list(*selected) : std::string();
  const std::string holding =
      selected ? " AND EXISTS (SELECT 1 FROM contacts WHERE contacts.practice_id = practices.id"
                 " AND contacts.id IN (SELECT value FROM json_each(?2)))"
               : "";
  WorkbookSource source;
  source.categories = [&connection, ids, holding] {
    // The practice list's order is by name, then identifier.
    const std::string sql =
        "SELECT category FROM (SELECT category, row_number() OVER (ORDER BY name, id) AS at FROM "
        "practices WHERE ?1 = ?1" +
        holding + ") GROUP BY category ORDER BY min(at)";
    RowQuery query(connection, sql.c_str());
    bind_sheet(query, "", ids);
    std::vector<std::string> categories;
    while (query.next()) {
      categories.push_back(query.text(0));
    }
    return categories;
  };
  source.practices_of = [&connection, ids, holding](
                            const std::string& category,
                            const std::function<void(const PracticeWithContacts&)>& each) {
    const std::string practices_sql =
        records::select_sql<Practice>() + " WHERE category = ?1" + holding + " ORDER BY name, id";
    // The contacts of the same practices in the same order, each practice's by last and first
    // name, then identifier, as the contacts list has them. CROSS JOIN makes the category's
    // practices the outer loop: with the contacts outer, every sheet read every contact. The
    // sheet has no column for the practice's joined fields or the last e-mail, so they are
    // neither read nor worked out.
    const std::string contacts_sql =
        "SELECT " + records::own_columns<Contact>("c", records::Derive::kLeftOut) +
        " FROM practices p CROSS JOIN contacts c ON c.practice_id = p.id WHERE p.category = ?1" +
        (ids.empty() ? "" : " AND c.id IN (SELECT value FROM json_each(?2))") +
        " ORDER BY p.name, p.id, c.last_name, c.first_name, c.id";
    static const int practice_id_column = records::column_index(&Contact::practice_id);
    RowQuery practices(connection, practices_sql.c_str());
    RowQuery contacts(connection, contacts_sql.c_str());
    bind_sheet(practices, category, ids);
    bind_sheet(contacts, category, ids);
    bool contact_waiting = contacts.next();
    PracticeWithContacts entry;
    while (practices.next()) {
      records::read_row(practices, entry.practice);
      // The contacts of the practice before take the next one's values, their strings' storage
      // kept.
      std::size_t count = 0;
      while (contact_waiting && contacts.integer(practice_id_column) == entry.practice.id) {
        if (count == entry.contacts.size()) {
          entry.contacts.emplace_back();
        }
        records::read_row(contacts, entry.contacts[count++]);
        contact_waiting = contacts.next();
      }
      entry.contacts.resize(count);
      each(entry);
    }
  };
  // A selection of contacts is no record of the visits: its workbook has no activities.
  if (!selected && has_activities(connection)) {
    source.activities = [&connection](const std::function<void(const FieldLogLine&)>& each) {
      each_activity_line(connection, each);
    };
  }
  return source;
}

ContactSource stored_contacts(SQLite::Database& connection, const std::vector<std::int64_t>& ids) {
  return [&connection, &ids](const std::function<void(const CsvContact&)>& each) {
    // CROSS JOIN keeps json_each the outer loop, so the rows come in the array's order without
    // a sort that would hold all of them.
    static const std::string sql = "SELECT " + records::joined_columns<Contact>("c", "p") +
                                   ", p.street, p.zip FROM json_each(?) AS wanted CROSS JOIN "
                                   "contacts c ON c.id = wanted.value CROSS JOIN practices p ON "
                                   "p.id = c.practice_id";
    // With its joined fields read, each of the contact's fields takes one column.
    constexpr int street_column =
        std::tuple_size_v<std::remove_cvref_t<decltype(records::Shape<Contact>::kFields)>>;
    CsvContact row;
    for_each_slice(ids, [&](const std::string& slice) {
      RowQuery query(connection, sql.c_str());
      query.bind(1, slice);
      while (query.next()) {
        records::read_row(query, row.contact, records::Joins::kRead);
        query.read_text(street_column, row.street);
        query.read_text(street_column + 1, row.zip);
        each(row);
      }
    });
  };
}

std::optional<Error> no_such_contact(SQLite::Database& connection, const char* call,
                                     const std::vector<std::int64_t>& ids) {
  std::optional<std::int64_t> missing;
  for_each_slice(ids, [&](const std::string& slice) {
    if (!missing) {
      missing = changes::first_missing(connection, "contacts", slice);
    }
  });
  if (!missing) {
    return std::nullopt;
  }
  return Error{call_errors::invalid_value(
      call, "ids", "no contact has the identifier " + std::to_string(*missing))};
}

}  // namespace quorvel
