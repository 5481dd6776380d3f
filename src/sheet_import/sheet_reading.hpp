#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "result/result.hpp"
#include "sheets/sheet.hpp"

namespace quorvel {

// One sheet of a chosen file, read into practices with their contacts. `selected` is whether
// it starts ticked (it holds at least one practice); `error` is set only when the sheet could
// not be read, and then it holds no practices.
struct SheetRead {
  std::string name;
  bool selected = false;
  std::vector<PracticeWithContacts> practices;
  std::optional<std::string> error;
};

// Reads a sheet a file reader handed over into practices with their contacts, by the layout
// its header row names. A sheet the reader could not read keeps the reader's error.
SheetRead read_sheet(const Sheet& sheet);

// How many contacts the groups hold together.
std::size_t contact_count(const std::vector<PracticeWithContacts>& groups);

// The practice groups of the sheets at `indices`, in that order and in row order; a position
// past the last sheet is an error ("the file has no sheet N", N counted from 1).
Result<std::vector<PracticeWithContacts>> practices_of(const std::vector<SheetRead>& sheets,
                                                       const std::vector<std::size_t>& indices);

// How a practice name is matched against the stored ones: letter case and surrounding white
// space set aside.
std::string stored_name_key(std::string_view name);

// The groups whose practice name is not among the stored names, matched without regard to
// case or surrounding white space. A stored name leaves out the whole group with its
// contacts; two new groups of one name are both kept.
std::vector<PracticeWithContacts> groups_not_stored(std::vector<PracticeWithContacts> groups,
                                                    const std::vector<std::string>& stored_names);

}  // namespace quorvel
