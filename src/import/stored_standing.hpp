#pragma once

#include <SQLiteCpp/Database.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "import/import_outcome.hpp"
#include "records/contact.hpp"
#include "records/field.hpp"
#include "records/practice.hpp"
#include "records/practice_with_contacts.hpp"
#include "records/record_json.hpp"

// How the practices of a file stand against the store before they are imported: a practice
// whose name is stored is not stored again, it gains only the contacts it does not have yet,
// and its empty fields (and those of its contacts already there) are filled from the file only
// when the user asks for it. Nothing stored is overwritten.
namespace quorvel {

// A contact of the file who is already stored, with the stored record.
struct KnownContact {
  Contact stored;
  Contact incoming;
};

// One practice of the file as the import will treat it.
struct ImportedPractice {
  // The file's practice; `contacts` holds only the contacts to store.
  PracticeWithContacts group;
  // The stored practice of the same name (letter case and surrounding white space set aside);
  // nothing for a new practice.
  std::optional<Practice> stored;
  std::vector<KnownContact> known;
};

// Reads how each group stands, in the caller's transaction on `connection`. A contact is
// already there when its e-mail matches a stored contact's of that practice, or its first and
// last name do, letter case, accents and punctuation set aside; a contact the file holds twice
// for a stored practice is added once.
std::vector<ImportedPractice> plan_import(SQLite::Database& connection,
                                          std::vector<PracticeWithContacts> groups);

// Stores the plan in the caller's transaction: the new practices with their contacts, the new
// contacts of stored practices, and, with `fill_empty`, the file's values in the stored
// records' empty fields.
ImportOutcome store_plan(SQLite::Database& connection, std::vector<ImportedPractice>& plan,
                         bool fill_empty);

// What importing the plan would do, as the preview says it.
struct ImportPlanCounts {
  std::int64_t new_practices = 0;
  std::int64_t stored_with_new_contacts = 0;
  std::int64_t stored_with_nothing_new = 0;
  std::int64_t contacts = 0;        // contacts it would store, in new and stored practices
  std::int64_t known_contacts = 0;  // contacts of the file already stored, left out
  std::int64_t fillable = 0;        // stored records with an empty field the file would fill
  std::int64_t marked_sent = 0;     // of the contacts it would store, those marked as sent
  // The file's first contacts as the import reads them, each with its practice's name, so
  // that the user sees what a letter will call them.
  std::vector<Contact> first_contacts;
};

template <>
struct records::Shape<ImportPlanCounts> {
  static constexpr std::size_t kJsonRoom = 192;
  static constexpr std::tuple kFields{
      Field{"new_practices", &ImportPlanCounts::new_practices},
      Field{"stored_with_new_contacts", &ImportPlanCounts::stored_with_new_contacts},
      Field{"stored_with_nothing_new", &ImportPlanCounts::stored_with_nothing_new},
      Field{"contacts", &ImportPlanCounts::contacts},
      Field{"known_contacts", &ImportPlanCounts::known_contacts},
      Field{"fillable", &ImportPlanCounts::fillable},
      Field{"marked_sent", &ImportPlanCounts::marked_sent},
      Field{"first_contacts", &ImportPlanCounts::first_contacts},
  };
};

// How many of the file's first contacts the preview shows.
inline constexpr std::size_t kFirstContactsShown = 5;

// The counts of the plan, and the first contacts of `groups`, the file's groups it was made of.
ImportPlanCounts count_plan(const std::vector<PracticeWithContacts>& groups,
                            const std::vector<ImportedPractice>& plan);

// A practice of the preview's list with its standing: "new" or "stored", and how many of its
// contacts the import would store.
struct PreviewedPractice {
  Practice practice;
  std::vector<Contact> contacts;
  std::string standing;
  std::int64_t new_contacts = 0;
};

template <>
struct records::Shape<PreviewedPractice> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Field{"practice", &PreviewedPractice::practice},
      Field{"contacts", &PreviewedPractice::contacts},
      Field{"standing", &PreviewedPractice::standing},
      Field{"new_contacts", &PreviewedPractice::new_contacts},
  };
};

// The groups as the preview lists them: each with all its contacts from the file and the
// standing the plan gives it.
std::vector<PreviewedPractice> previewed_practices(std::vector<PracticeWithContacts> groups,
                                                   const std::vector<ImportedPractice>& plan);

}  // namespace quorvel
