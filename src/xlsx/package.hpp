#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "xlsx/archive.hpp"

namespace quorvel::xlsx {

// One relationship of a package part: how a part names the parts it uses.
struct Relationship {
  std::string id;
  std::string type;    // a URI; the last path segment says the kind ("worksheet", ...)
  std::string target;  // resolved to a part name, unless `external`
  bool external = false;
};

// The relationships part of `part` ("" for the package itself): "xl/workbook.xml" has
// "xl/_rels/workbook.xml.rels".
[[nodiscard]] std::string relationships_part(std::string_view part);

// A target resolved against the part that names it: relative to that part's folder, or from
// the package root when it starts with "/"; "." and ".." segments are folded.
[[nodiscard]] std::string resolve_target(std::string_view source_part, std::string_view target);

// Whether a relationship type URI names this kind, e.g. "worksheet".
[[nodiscard]] bool is_relationship_kind(std::string_view type, std::string_view kind);

// The relationships of `source_part` that `wanted` keeps (others are not held in memory).
// Throws PartError when the relationships part is missing or malformed.
[[nodiscard]] std::vector<Relationship> read_relationships(
    Archive& archive, std::string_view source_part,
    const std::function<bool(const Relationship&)>& wanted);

}  // namespace quorvel::xlsx
