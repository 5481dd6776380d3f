/*
 * Reads the relationships of a package part, which link it to other parts or to outside resources.
 * The name of the relationships part is derived from the source part, its XML is streamed through
 * a handler, and the caller's predicate picks the entries to keep. Targets inside the package are
 * resolved to full part names without a leading slash, the form in which they can be looked up in
 * the archive.
 */
#include "xlsx/package.hpp"

#include "xlsx/xml.hpp"

namespace quorvel::xlsx {

namespace {

// Keeps the trailing slash, so a folder and a name can be joined directly; a part at the root
// gives an empty folder.
std::string_view folder_of(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
}

// Holds a view and references to its creator's objects, so it must not outlive the call that sets
// it up.
class RelationshipsHandler : public XmlHandler {
 public:
  RelationshipsHandler(std::string_view source_part,
                       const std::function<bool(const Relationship&)>& wanted,
                       std::vector<Relationship>& kept)
      : source_part_(source_part), wanted_(wanted), kept_(kept) {}

  void start(std::string_view name, const char** attributes) override {
    if (name != "Relationship") {
      return;
    }
    const char* id = attribute(attributes, "Id");
    const char* type = attribute(attributes, "Type");
    const char* target = attribute(attributes, "Target");
    const char* mode = attribute(attributes, "TargetMode");
    // An entry lacking one of these is passed over without failing the part; a missing TargetMode
    // means an internal target.
    if (id == nullptr || type == nullptr || target == nullptr) {
      return;
    }
    Relationship relationship{id, type, target,
                              mode != nullptr && std::string_view(mode) == "External"};
    // The predicate sees the target as written, before it is resolved.
    if (!wanted_(relationship)) {
      return;
    }
    // An external target is no part name, and resolving it would collapse the double slash of a
    // URL.
    if (!relationship.external) {
      relationship.target = resolve_target(source_part_, target);
    }
    kept_.push_back(std::move(relationship));
  }
  void end(std::string_view /*name*/) override {}
  void text(std::string_view /*chars*/) override {}

 private:
  std::string_view source_part_;
  const std::function<bool(const Relationship&)>& wanted_;
  std::vector<Relationship>& kept_;
};

}  // namespace

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and an empty part gives "_rels/.rels", the
// package's own relationships.
std::string relationships_part(std::string_view part) {
  const std::string_view folder = folder_of(part);
  return std::string(folder) + "_rels/" + std::string(part.substr(folder.size())) + ".rels";
}

std::string resolve_target(std::string_view source_part, std::string_view target) {
  // A leading slash means the package root; anything else starts from the source part's folder.
  // From "xl/worksheets/sheet1.xml", "../media/a.png" becomes "xl/media/a.png".
  std::string path = target.starts_with('/')
                         ? std::string(target.substr(1))
                         : std::string(folder_of(source_part)) + std::string(target);
  // The segments are views into `path`, which must stay unchanged until they are joined.
  std::vector<std::string_view> segments;
  const std::string_view whole(path);
  std::size_t from = 0;
  while (from <= whole.size()) {
    // Without a further slash this is the text's end, and stepping past it ends the loop.
    const auto slash = std::min(whole.find('/', from), whole.size());
    const std::string_view segment = whole.substr(from, slash - from);
    if (segment == "..") {
      // A ".." at the root is dropped, so the result cannot climb out of the package.
      if (!segments.empty()) {
        segments.pop_back();
      }
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    from = slash + 1;
  }
  std::string resolved;
  for (const std::string_view segment : segments) {
    if (!resolved.empty()) {
      resolved.push_back('/');
    }
    resolved.append(segment);
  }
  return resolved;
}

// Compares only the last segment of the type URI, so different namespace prefixes are accepted.
// The slash test keeps "worksheet" from matching a type that ends in "/myworksheet".
bool is_relationship_kind(std::string_view type, std::string_view kind) {
  return type.size() > kind.size() && type.ends_with(kind) &&
         type[type.size() - kind.size() - 1] == '/';
}

std::vector<Relationship> read_relationships(
    Archive& archive, std::string_view source_part,
    const std::function<bool(const Relationship&)>& wanted) {
  std::vector<Relationship> kept;
  RelationshipsHandler handler(source_part, wanted, kept);
  // The handler fills `kept` in document order during this call; an exception from it passes on to
  // the caller and the entries are lost.
  parse_part(archive, relationships_part(source_part), handler);
  return kept;
}

}  // namespace quorvel::xlsx
