/*
 * Names, finds and thins out the database backups, with the file name as the record of when each
 * was taken. backup_name writes a local time into the name and backup_time reads it back;
 * list_backups keeps the regular files whose names pass that reading and sorts them. newest_backup
 * and prune_backups both depend on that order: one takes the front, the other removes what lies
 * past the kept count.
 */
#include "backup/backup_files.hpp"

#include <algorithm>
#include <ctime>
#include <iomanip>
#include <regex>
#include <sstream>
#include <system_error>

#include "files/file_commit.hpp"

namespace quorvel::backup {

namespace {

constexpr const char* kFolderName = "backups";

// quorvel-YYYYMMDD-HHMMSS.db, or with -N before .db for a second backup in the same second.
const std::regex& name_pattern() {
  // Group 1 is the date and time that backup_time parses; the optional group 2 is the suffix of
  // one to three digits.
  static const std::regex pattern(R"(quorvel-(\d{8}-\d{6})(-\d{1,3})?\.db)");
  return pattern;
}

std::string stamp(Clock::time_point when) {
  const std::time_t seconds = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y%m%d-%H%M%S");
  return text.str();
}

}  // namespace

std::filesystem::path backup_dir(const std::filesystem::path& data_dir) {
  return data_dir / kFolderName;
}

std::string backup_name(Clock::time_point when, const std::vector<BackupFile>& taken) {
  const std::string base = "quorvel-" + stamp(when);
  std::string name = base + ".db";
  // Numbering starts at 2: with quorvel-20261216-093000.db taken, quorvel-20261216-093000-2.db is
  // tried next, then -3, until no entry in `taken` matches.
  for (int next = 2; std::any_of(taken.begin(), taken.end(),
                                 [&name](const BackupFile& file) { return file.name == name; });
       ++next) {
    name = base + "-" + std::to_string(next) + ".db";
  }
  return name;
}

std::optional<Clock::time_point> backup_time(const std::string& name) {
  std::smatch match;
  // The whole name has to match, so extra text before quorvel- or after .db rules a file out.
  if (!std::regex_match(name, match, name_pattern())) {
    return std::nullopt;
  }
  std::tm local{};
  std::istringstream text(match[1].str());
  text >> std::get_time(&local, "%Y%m%d-%H%M%S");
  if (text.fail()) {
    return std::nullopt;
  }
  // Minus one has mktime work out whether daylight saving time applied at that local time; the
  // zero set above would claim it did not.
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) {
    return std::nullopt;
  }
  return Clock::from_time_t(seconds);
}

std::vector<BackupFile> list_backups(const std::filesystem::path& data_dir) {
  std::vector<BackupFile> found;
  std::error_code error;
  // With the error_code overload a folder that cannot be opened gives an empty range instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(backup_dir(data_dir), error)) {
    std::error_code not_regular;
    if (!entry.is_regular_file(not_regular)) {
      continue;
    }
    const std::string name = entry.path().filename().string();
    const std::optional<Clock::time_point> taken = backup_time(name);
    if (!taken) {
      continue;
    }
    // A backup whose size cannot be read is still listed, with size 0.
    std::error_code no_size;
    const std::uintmax_t size = entry.file_size(no_size);
    found.push_back({name, entry.path(), *taken, no_size ? 0 : size});
  }
  // Newest first; within one second the later -N suffix is the newer one.
  std::sort(found.begin(), found.end(), [](const BackupFile& left, const BackupFile& right) {
    if (left.taken != right.taken) {
      return left.taken > right.taken;
    }
    // A longer name has more suffix digits, so -10 comes before -9, which text order alone would
    // reverse, and a suffixed name comes before the plain one.
    if (left.name.size() != right.name.size()) {
      return left.name.size() > right.name.size();
    }
    return left.name > right.name;
  });
  return found;
}

std::optional<BackupFile> newest_backup(const std::filesystem::path& data_dir) {
  std::vector<BackupFile> backups = list_backups(data_dir);
  if (backups.empty()) {
    return std::nullopt;
  }
  return backups.front();
}

void prune_backups(const std::filesystem::path& data_dir) {
  // A backup cut short by a crash is as large as the database and would stay forever.
  files::discard_abandoned_temporaries(backup_dir(data_dir));
  const std::vector<BackupFile> backups = list_backups(data_dir);
  // With 16 backups and 14 kept, indexes 14 and 15 go, the two oldest; with 14 or fewer the loop
  // does not run.
  for (std::size_t index = kKeptBackups; index < backups.size(); ++index) {
    std::error_code ignored;  // a file that cannot go now goes at the next backup
    std::filesystem::remove(backups[index].path, ignored);
  }
}

}  // namespace quorvel::backup
