#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "records/field.hpp"
#include "records/record_json.hpp"

// What the export calls answer, as records with field lists like every other answer.
namespace quorvel {

// Where an export went and what it holds: the file the desktop wrote (`path`), or the file for
// a browser to download (`name`, and at `download` the URL path it is fetched from, once);
// the contacts in it and the values written cut at a workbook cell's limit.
struct ExportOutcome {
  std::optional<std::string> path;
  std::optional<std::string> name;
  std::optional<std::string> download;
  std::int64_t count = 0;
  std::int64_t cut = 0;
};

template <>
struct records::Shape<ExportOutcome> {
  static constexpr std::size_t kJsonRoom = 64;
  static constexpr std::tuple kFields{
      Omittable{"path", &ExportOutcome::path},
      Omittable{"name", &ExportOutcome::name},
      Omittable{"download", &ExportOutcome::download},
      Field{"count", &ExportOutcome::count},
      Field{"cut", &ExportOutcome::cut},
  };
};

// The user closed the save dialog without choosing where.
struct ExportCancelled {
  bool cancelled = true;
};

template <>
struct records::Shape<ExportCancelled> {
  static constexpr std::size_t kJsonRoom = 24;
  static constexpr std::tuple kFields{Field{"cancelled", &ExportCancelled::cancelled}};
};

}  // namespace quorvel
