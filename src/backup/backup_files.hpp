#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::backup {

using Clock = std::chrono::system_clock;

// How many backups are kept; older ones are deleted after each new one.
inline constexpr std::size_t kKeptBackups = 14;

// One backup file in the backups folder.
struct BackupFile {
  std::string name;  // e.g. quorvel-20261216-093000.db
  std::filesystem::path path;
  Clock::time_point taken;  // from the name, read as local time
  std::uintmax_t size = 0;
};

// The folder the backups of the database in `data_dir` go to.
std::filesystem::path backup_dir(const std::filesystem::path& data_dir);

// The name of a backup taken at `when` (local time, to the second), with `-N` added when
// `taken` already holds that name.
std::string backup_name(Clock::time_point when, const std::vector<BackupFile>& taken);

// The time a backup name stands for, or nothing when `name` is not a backup's name. Only
// names this program gives are backups: nothing else in the folder is listed, restored
// or deleted.
std::optional<Clock::time_point> backup_time(const std::string& name);

// The backups of the database in `data_dir`, newest first; none when the folder is missing.
std::vector<BackupFile> list_backups(const std::filesystem::path& data_dir);

std::optional<BackupFile> newest_backup(const std::filesystem::path& data_dir);

// Deletes all but the kKeptBackups newest backups.
void prune_backups(const std::filesystem::path& data_dir);

}  // namespace quorvel::backup
