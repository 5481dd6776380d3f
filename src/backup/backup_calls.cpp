#include "backup/backup_calls.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backup/backup_files.hpp"
#include "backup/checked_backups.hpp"
#include "backup/restore_backup.hpp"
#include "backup/write_backup.hpp"

namespace quorvel {

namespace {

using backup::BackupFile;
using backup::Clock;

// Taken in local time, as the backup's name gives it: "2026-12-16T09:30:00".
Backup backup_of(const BackupFile& file) {
  return {file.name,
          backup::local_time_text(file.taken, "%Y-%m-%dT%H:%M:%S"),
          static_cast<std::int64_t>(file.size),
          {},
          {},
          {}};
}

}  // namespace

Background<BackupAtStart> back_up_if_due_call(DbState& state) {
  return {[file = state.database_file()]() -> Result<BackupAtStart> {
    Result<std::optional<BackupFile>> written = backup::back_up_if_due(file, Clock::now());
    if (!written) {
      return std::move(written).error();
    }
    return BackupAtStart{*written ? std::optional<Backup>(backup_of(**written)) : std::nullopt};
  }};
}

Background<Backup> back_up_now_call(DbState& state) {
  return {[file = state.database_file()]() -> Result<Backup> {
    Result<BackupFile> written = backup::back_up_file(file, Clock::now());
    if (!written) {
      return std::move(written).error();
    }
    return backup_of(*written);
  }};
}

Background<std::vector<Backup>> list_backups_call(DbState& state) {
  return {[data_dir = state.database_file().parent_path()]() -> Result<std::vector<Backup>> {
    const std::vector<BackupFile> files = backup::list_backups(data_dir);
    const std::vector<Result<backup::BackupSummary>> checks = backup::checked_backups(files);
    std::vector<Backup> list;
    list.reserve(files.size());
    for (std::size_t index = 0; index < files.size(); ++index) {
      Backup& entry = list.emplace_back(backup_of(files[index]));
      const Result<backup::BackupSummary>& summary = checks[index];
      if (summary) {
        entry.practices = static_cast<std::int64_t>(summary->practices);
        entry.contacts = static_cast<std::int64_t>(summary->contacts);
      } else {
        entry.error = summary.error().message;
      }
    }
    return list;
  }};
}

Result<RestoreOutcome> restore_backup_call(DbState& state, const std::string& name) {
  Result<backup::RestoreOutcome> restored =
      backup::restore_backup(state, state.database_file().parent_path(), name, Clock::now());
  if (!restored) {
    return std::move(restored).error();
  }
  return RestoreOutcome{backup_of(restored->restored), backup_of(restored->safety)};
}

}  // namespace quorvel
