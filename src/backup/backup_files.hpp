#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvel::backup {

using Clock = std::chrono::system_clock;

// How many of the newest backups are always kept.
inline constexpr std::size_t kKeptBackups = 14;
// Beyond those, the newest backup of each of this many calendar weeks, this one included, is
// kept too, so that a mistake noticed weeks later can still be undone.
inline constexpr int kKeptWeeks = 8;

// One backup file in the backups folder.
struct BackupFile {
  std::string name;  // e.g. quorvel-20261216-093000-n42.db
  std::filesystem::path path;
  Clock::time_point taken;  // from the name, read as local time
  std::uintmax_t size = 0;
  // The order the program wrote its backups in, from the name. The clock can be set back or
  // run ahead; this cannot. Names of earlier versions, without it, count as 0.
  std::uint64_t sequence = 0;
};

// The folder the backups of the database in `data_dir` go to.
std::filesystem::path backup_dir(const std::filesystem::path& data_dir);

// The name of the backup numbered `sequence`, taken at `when` (local time, to the second).
std::string backup_name(Clock::time_point when, std::uint64_t sequence);

// `when` in local time, written with strftime's `format`.
std::string local_time_text(Clock::time_point when, const char* format);

// The number the next backup of the folder gets: one past every backup in `taken`.
std::uint64_t next_sequence(const std::vector<BackupFile>& taken);

// Whether `name` is a backup's name. Only names this program gives (now or in an earlier
// version) are backups: nothing else in the folder is listed, restored or deleted.
bool is_backup_name(const std::string& name);

// The backups of the database in `data_dir`, newest (highest sequence) first; none when the
// folder is missing.
std::vector<BackupFile> list_backups(const std::filesystem::path& data_dir);

std::optional<BackupFile> newest_backup(const std::filesystem::path& data_dir);

// Deletes the backups that the keep-rule lets go: all but the kKeptBackups newest, the newest
// of each of the kKeptWeeks calendar weeks up to `now`, and the backups named in `spared`.
void prune_backups(const std::filesystem::path& data_dir, Clock::time_point now,
                   const std::vector<std::string>& spared);

}  // namespace quorvel::backup
