#include "xlsx/workbook.hpp"

#include <unordered_map>
#include <unordered_set>

#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"
#include "xlsx/package.hpp"
#include "xlsx/text.hpp"
#include "xlsx/xml.hpp"

namespace quorvel::xlsx {

namespace {

struct ListedSheet {
  std::string name;
  std::string relationship_id;
};

class WorkbookHandler : public XmlHandler {
 public:
  void start(std::string_view name, const char** attributes) override {
    if (!seen_root_) {
      seen_root_ = true;
      if (name != "workbook") {
        throw WorkbookError(kNotWorkbook);
      }
    }
    ++depth_;
    if (name == "sheet") {
      add_sheet(attributes);
    } else if (name == "workbookPr" && depth_ == kChildOfRoot) {
      // Only the workbook's own properties: extensions (x14:workbookPr inside extLst) carry an
      // element of the same local name without the date system, which must not reset it.
      const char* date1904 = attribute(attributes, "date1904");
      date1904_ = date1904 != nullptr &&
                  (std::string_view(date1904) == "1" || std::string_view(date1904) == "true");
    }
  }
  void end(std::string_view /*name*/) override { --depth_; }
  void text(std::string_view /*chars*/) override {}

  std::vector<ListedSheet> sheets;
  [[nodiscard]] bool date1904() const { return date1904_; }

 private:
  void add_sheet(const char** attributes) {
    if (sheets.size() >= kMaxSheets) {
      throw WorkbookError("The workbook has more than " + std::to_string(kMaxSheets) + " sheets.");
    }
    ListedSheet sheet;
    if (const char* name = attribute(attributes, "name")) {
      const std::string_view stored(name);
      check_text_bytes(stored.size());
      append_unescaped(sheet.name, stored);
    }
    if (const char* id = attribute(attributes, "id")) {
      sheet.relationship_id = id;
    }
    sheets.push_back(std::move(sheet));
  }

  static constexpr int kChildOfRoot = 2;

  bool seen_root_ = false;
  bool date1904_ = false;
  int depth_ = 0;
};

std::string workbook_part(Archive& archive) {
  // Tested first so that a package without this part is reported as not being a workbook, not with
  // the PartError of read_relationships.
  if (!archive.contains(relationships_part(""))) {
    throw WorkbookError(kNotWorkbook);
  }
  const auto documents = read_relationships(archive, "", [](const Relationship& relationship) {
    return !relationship.external && is_relationship_kind(relationship.type, "officeDocument");
  });
  if (documents.empty() || !archive.contains(documents.front().target)) {
    throw WorkbookError(kNotWorkbook);
  }
  return documents.front().target;
}

// A sheet that cannot be located is still returned, with the problem noted, so one bad entry does
// not stop the others. External is tested before the kind, because such a target is not a part of
// the package.
SheetEntry locate(const ListedSheet& sheet,
                  const std::unordered_map<std::string_view, const Relationship*>& by_id) {
  SheetEntry entry{sheet.name, {}, false, {}};
  const auto found = by_id.find(sheet.relationship_id);
  if (found == by_id.end()) {
    entry.problem = "the workbook does not say where the sheet is stored";
  } else if (found->second->external) {
    entry.problem = "the sheet is stored outside the workbook";
  } else if (is_relationship_kind(found->second->type, "chartsheet")) {
    entry.chart = true;
  } else {
    entry.part = found->second->target;
  }
  return entry;
}

}  // namespace

WorkbookIndex read_workbook_index(Archive& archive) {
  const std::string part = workbook_part(archive);
  WorkbookHandler handler;
  parse_part(archive, part, handler);

  // The views point into handler.sheets, which must stay unchanged while the set is used. Sheets
  // that share an id need it only once.
  std::unordered_set<std::string_view> wanted_ids;
  for (const ListedSheet& sheet : handler.sheets) {
    wanted_ids.insert(sheet.relationship_id);
  }
  bool want_shared_strings = true;
  const auto relationships =
      read_relationships(archive, part, [&](const Relationship& relationship) {
        // The first of each wanted id only, so repeated entries cost no memory.
        if (wanted_ids.erase(relationship.id) != 0) {
          // Erasing succeeds once per id: a second "rId1" finds nothing to erase and is kept only
          // if it passes the test below.
          return true;
        }
        if (want_shared_strings && is_relationship_kind(relationship.type, "sharedStrings")) {
          want_shared_strings = false;
          return true;
        }
        return false;
      });
  // Keys and pointers refer into relationships, which therefore has to outlive the map and must
  // not be resized.
  std::unordered_map<std::string_view, const Relationship*> by_id;
  WorkbookIndex index;
  index.date1904 = handler.date1904();
  for (const Relationship& relationship : relationships) {
    // emplace keeps the first entry of an id, so a shared strings relationship that repeats a
    // sheet's id does not replace the sheet's.
    by_id.emplace(relationship.id, &relationship);
    if (!index.shared_strings_part && !relationship.external &&
        is_relationship_kind(relationship.type, "sharedStrings")) {
      index.shared_strings_part = relationship.target;
    }
  }
  index.sheets.reserve(handler.sheets.size());
  for (const ListedSheet& sheet : handler.sheets) {
    index.sheets.push_back(locate(sheet, by_id));
  }
  return index;
}

}  // namespace quorvel::xlsx
