/*
 * Builds small xlsx workbooks in memory from a description of their sheets. workbook_parts writes
 * the XML parts, and workbook_bytes zips them in one step. A test that needs an altered workbook
 * can take the parts, change one through part, and zip them itself.
 */
#include "workbook_fixture.hpp"

#include <algorithm>
#include <stdexcept>

namespace quorvel::testing {

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelationships =
    "http://schemas.openxmlformats.org/package/2006/relationships";

// The kind completes the Type address, and the target is relative to the folder of the part that
// owns the relationship. Nothing is escaped here, so arguments must already be valid inside an XML
// attribute.
std::string relationship(const std::string& id, const std::string& kind,
                         const std::string& target) {
  return "<Relationship Id=\"" + id + "\" Type=\"" + kRelationships + "/" + kind + "\" Target=\"" +
         target + "\"/>";
}

}  // namespace

std::vector<ZipEntry> workbook_parts(const FixtureWorkbook& workbook) {
  std::vector<ZipEntry> parts;
  parts.push_back({"[Content_Types].xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                   "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                   "<Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>"});
  parts.push_back({"_rels/.rels", std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") +
                                      kPackageRelationships + "\">" +
                                      relationship("rId1", "officeDocument", "xl/workbook.xml") +
                                      "</Relationships>"});
  // Both texts grow in the loop and are written after it, since the workbook part and its
  // relationships each list every sheet.
  std::string sheets;
  std::string relationships;
  for (std::size_t i = 0; i < workbook.sheets.size(); ++i) {
    const FixtureSheet& sheet = workbook.sheets[i];
    // Numbers start at 1: the first sheet gets sheetId 1, rId1 and sheet1.xml.
    const std::string number = std::to_string(i + 1);
    const std::string id = "rId" + number;
    // The r:id here must equal the relationship's Id below, as that is the only link from a
    // sheet's name to its part. An empty state leaves the attribute out.
    sheets += "<sheet name=\"" + sheet.name + "\" sheetId=\"" + number + "\"" +
              (sheet.state.empty() ? "" : " state=\"" + sheet.state + "\"") + " r:id=\"" + id +
              "\"/>";
    const std::string folder = sheet.chart ? "chartsheets" : "worksheets";
    relationships += relationship(id, sheet.chart ? "chartsheet" : "worksheet",
                                  folder + "/sheet" + number + ".xml");
    const std::string root = sheet.chart ? "chartsheet" : "worksheet";
    parts.push_back({"xl/" + folder + "/sheet" + number + ".xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><" + root + " xmlns=\"" + kMain +
                         "\" xmlns:r=\"" + kRelationships + "\">" + sheet.body + "</" + root +
                         ">"});
  }
  // Without shared strings, both the part and its relationship are left out. The id "rIdStrings"
  // cannot clash with the numbered sheet ids.
  if (!workbook.shared_strings.empty()) {
    relationships += relationship("rIdStrings", "sharedStrings", "sharedStrings.xml");
    std::string items;
    // Items are inserted as XML, so each must bring its own elements. Their order sets the index
    // by which cells refer to them.
    for (const std::string& item : workbook.shared_strings) items += "<si>" + item + "</si>";
    parts.push_back({"xl/sharedStrings.xml", std::string("<?xml version=\"1.0\"?><sst xmlns=\"") +
                                                 kMain + "\">" + items + "</sst>"});
  }
  parts.push_back({"xl/workbook.xml", std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") +
                                          kMain + "\" xmlns:r=\"" + kRelationships + "\"><sheets>" +
                                          sheets + "</sheets></workbook>"});
  parts.push_back({"xl/_rels/workbook.xml.rels",
                   std::string("<?xml version=\"1.0\"?><Relationships xmlns=\"") +
                       kPackageRelationships + "\">" + relationships + "</Relationships>"});
  return parts;
}

std::string workbook_bytes(const FixtureWorkbook& workbook) {
  return make_zip(workbook_parts(workbook));
}

// The reference points into the vector, so adding or removing parts can invalidate it. An unknown
// name throws, so a mistyped part fails the test at once.
ZipEntry& part(std::vector<ZipEntry>& parts, const std::string& name) {
  const auto found = std::find_if(parts.begin(), parts.end(),
                                  [&](const ZipEntry& entry) { return entry.name == name; });
  if (found == parts.end()) throw std::logic_error("no part " + name);
  return *found;
}

}  // namespace quorvel::testing
