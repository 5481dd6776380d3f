#pragma once

#include <simdjson.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/practice_with_contacts.hpp"
#include "result/result.hpp"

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

// Reads the sheets of a reader's answer handed over one at a time, in order, each as its JSON
// object ({"name":…,"rows":[[cell,…],…]} | {"name":…,"error":"…"}, as the workbook and
// delimited-file readers write them), with one parser whose memory serves them all: a large
// workbook's answer is never parsed whole. The error is for an object that is no sheet.
class SheetObjectReader {
 public:
  Result<SheetRead> read(std::string_view sheet_object);

 private:
  simdjson::dom::parser parser_;
  std::string padded_;
  std::size_t sheets_read_ = 0;
};

// How many contacts the groups hold together.
std::size_t contact_count(const std::vector<PracticeWithContacts>& groups);

// The practice groups of the sheets at `indices`, in that order and in row order; a position
// past the last sheet is an error ("the file has no sheet N", N counted from 1).
Result<std::vector<PracticeWithContacts>> practices_of(const std::vector<SheetRead>& sheets,
                                                       const std::vector<std::size_t>& indices);

// The groups whose practice name is not among the stored names, matched without regard to
// case or surrounding white space. A stored name leaves out the whole group with its
// contacts; two new groups of one name are both kept.
std::vector<PracticeWithContacts> groups_not_stored(std::vector<PracticeWithContacts> groups,
                                                    const std::vector<std::string>& stored_names);

}  // namespace quorvel
