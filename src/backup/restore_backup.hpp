#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "backup/backup_files.hpp"
#include "commands/db_state.hpp"
#include "result/result.hpp"

namespace quorvel::backup {

// What a sound backup holds.
struct BackupSummary {
  std::int64_t practices = 0;
  std::int64_t contacts = 0;
};

// Checks `file` as a backup: it opens as a database, SQLite's integrity check finds nothing
// wrong, and its schema is one this program (now or in an earlier version) wrote. Answers what
// it holds, or why it cannot be used.
Result<BackupSummary> check_backup(const std::filesystem::path& file);

struct RestoreOutcome {
  BackupFile restored;
  BackupFile safety;  // the backup of the data the restore replaced
};

// Replaces the data of the database in `state` with the backup named `name` in the backups
// folder of `data_dir`. The backup is checked first and the current data backed up; a copy of
// the backup is brought to today's layout and checked again beside the data, and only then
// copied over it in one transaction of the program's own connection, so a crash at any moment
// leaves either the old data or the new. A backup that fails a check changes no data.
Result<RestoreOutcome> restore_backup(DbState& state, const std::filesystem::path& data_dir,
                                      const std::string& name, Clock::time_point now);

}  // namespace quorvel::backup
