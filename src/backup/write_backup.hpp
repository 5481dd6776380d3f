#pragma once

#include <SQLiteCpp/Database.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "backup/backup_files.hpp"
#include "result/result.hpp"

namespace quorvel::backup {

// Writes a consistent copy of the database open on `source` (SQLite's VACUUM INTO, which
// reads one snapshot, so writes going on meanwhile are either wholly in it or not at all)
// into the backups folder of `data_dir` as the newest backup, then lets go of the backups the
// keep-rule does not keep; never the one just written, nor those named in `spared`.
Result<BackupFile> write_backup(SQLite::Database& source, const std::filesystem::path& data_dir,
                                Clock::time_point now, const std::vector<std::string>& spared = {});

// The same on a read-only connection of its own to `database_file`, so that it can run
// off the main thread while the program's connection goes on serving the window.
Result<BackupFile> back_up_file(const std::filesystem::path& database_file, Clock::time_point now);

// The backup at start: written when the newest backup is older than a day or dated after
// `now`, or when there is none yet and the database holds at least one practice. Nothing when
// none was due.
Result<std::optional<BackupFile>> back_up_if_due(const std::filesystem::path& database_file,
                                                 Clock::time_point now);

}  // namespace quorvel::backup
