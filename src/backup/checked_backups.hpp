#pragma once

#include <vector>

#include "backup/backup_files.hpp"
#include "backup/restore_backup.hpp"
#include "result/result.hpp"

namespace quorvel::backup {

// What check_backup answers for each of `files`, in their order. A file's answer is remembered
// for as long as it keeps its name, size and modification time, so that listing the backups
// reads each file once rather than at every listing; a restore still checks its file afresh.
// Only the answers of the files given are kept.
std::vector<Result<BackupSummary>> checked_backups(const std::vector<BackupFile>& files);

}  // namespace quorvel::backup
