#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "records/field.hpp"
#include "records/record_json.hpp"

// What the backup calls answer, as records with field lists like every other answer.
namespace quorvel {

// A backup as the page sees it: its file's name, when it was taken (local time, as the name
// gives it: "2026-12-16T09:30:00") and its size in bytes; in the list, what it holds, or why
// it cannot be restored.
struct Backup {
  std::string name;
  std::string taken;
  std::int64_t size = 0;
  std::optional<std::int64_t> practices;
  std::optional<std::int64_t> contacts;
  std::optional<std::string> error;
};

template <>
struct records::Shape<Backup> {
  static constexpr std::size_t kJsonRoom = 96;
  static constexpr std::tuple kFields{
      Field{"name", &Backup::name},
      Field{"taken", &Backup::taken},
      Field{"size", &Backup::size},
      Omittable{"practices", &Backup::practices},
      Omittable{"contacts", &Backup::contacts},
      Omittable{"error", &Backup::error},
  };
};

// The backup at start: the one written, or null when none was due.
struct BackupAtStart {
  std::optional<Backup> backup;
};

template <>
struct records::Shape<BackupAtStart> {
  static constexpr std::size_t kJsonRoom = 112;
  static constexpr std::tuple kFields{Field{"backup", &BackupAtStart::backup}};
};

// A restore: the backup put in place, and the backup of the data it replaced.
struct RestoreOutcome {
  Backup restored;
  Backup safety;
};

template <>
struct records::Shape<RestoreOutcome> {
  static constexpr std::size_t kJsonRoom = 224;
  static constexpr std::tuple kFields{
      Field{"restored", &RestoreOutcome::restored},
      Field{"safety", &RestoreOutcome::safety},
  };
};

}  // namespace quorvel
