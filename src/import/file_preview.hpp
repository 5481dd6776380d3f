#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "records/field.hpp"
#include "records/record_json.hpp"

namespace quorvel {

// One sheet as the import dialog shows it: whether it starts ticked, its counts, and why it
// cannot be read when it cannot.
struct PreviewSheetEntry {
  std::string name;
  bool selected = false;
  std::int64_t practices = 0;
  std::int64_t contacts = 0;
  std::optional<std::string> error;
};

template <>
struct records::Shape<PreviewSheetEntry> {
  static constexpr std::size_t kJsonRoom = 96;
  static constexpr std::tuple kFields{
      Field{"name", &PreviewSheetEntry::name},
      Field{"selected", &PreviewSheetEntry::selected},
      Field{"practices", &PreviewSheetEntry::practices},
      Field{"contacts", &PreviewSheetEntry::contacts},
      Omittable{"error", &PreviewSheetEntry::error},
  };
};

// A file's preview: its number, under which the session keeps its sheets, and each sheet.
struct FilePreview {
  std::int64_t preview = 0;
  std::vector<PreviewSheetEntry> sheets;
};

template <>
struct records::Shape<FilePreview> {
  static constexpr std::size_t kJsonRoom = 32;
  static constexpr std::tuple kFields{
      Field{"preview", &FilePreview::preview},
      Field{"sheets", &FilePreview::sheets},
  };
};

}  // namespace quorvel
