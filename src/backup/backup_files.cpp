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

// quorvel-YYYYMMDD-HHMMSS-nN.db. Earlier versions wrote quorvel-YYYYMMDD-HHMMSS.db, with -N
// before .db for a second backup in the same second; those are still backups.
const std::regex& name_pattern() {
  static const std::regex pattern(R"(quorvel-(\d{8}-\d{6})(?:-n(\d{1,18})|-\d{1,3})?\.db)");
  return pattern;
}

std::string stamp(Clock::time_point when) { return local_time_text(when, "%Y%m%d-%H%M%S"); }

std::optional<Clock::time_point> local_time(const std::string& stamp_text) {
  std::tm local{};
  std::istringstream text(stamp_text);
  text >> std::get_time(&local, "%Y%m%d-%H%M%S");
  if (text.fail()) {
    return std::nullopt;
  }
  local.tm_isdst = -1;
  const std::time_t seconds = std::mktime(&local);
  if (seconds == static_cast<std::time_t>(-1)) {
    return std::nullopt;
  }
  return Clock::from_time_t(seconds);
}

// The time and number of the backup named `name`, when it is a backup's name.
std::optional<BackupFile> parse_name(const std::string& name) {
  std::smatch match;
  if (!std::regex_match(name, match, name_pattern())) {
    return std::nullopt;
  }
  const std::optional<Clock::time_point> taken = local_time(match[1].str());
  if (!taken) {
    return std::nullopt;
  }
  const std::uint64_t sequence = match[2].matched ? std::stoull(match[2].str()) : 0;
  return BackupFile{name, {}, *taken, 0, sequence};
}

// Newest first: by number, and among the unnumbered names of earlier versions by their time,
// the later -N suffix within one second being the newer.
bool newer(const BackupFile& left, const BackupFile& right) {
  if (left.sequence != right.sequence) {
    return left.sequence > right.sequence;
  }
  if (left.taken != right.taken) {
    return left.taken > right.taken;
  }
  if (left.name.size() != right.name.size()) {
    return left.name.size() > right.name.size();
  }
  return left.name > right.name;
}

// The calendar week a time falls in, counted from the clock's epoch.
std::int64_t week_of(Clock::time_point when) {
  return std::chrono::floor<std::chrono::weeks>(when.time_since_epoch()).count();
}

}  // namespace

std::filesystem::path backup_dir(const std::filesystem::path& data_dir) {
  return data_dir / kFolderName;
}

std::string local_time_text(Clock::time_point when, const char* format) {
  const std::time_t seconds = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, format);
  return text.str();
}

std::string backup_name(Clock::time_point when, std::uint64_t sequence) {
  return "quorvel-" + stamp(when) + "-n" + std::to_string(sequence) + ".db";
}

std::uint64_t next_sequence(const std::vector<BackupFile>& taken) {
  std::uint64_t highest = 0;
  for (const BackupFile& file : taken) {
    highest = std::max(highest, file.sequence);
  }
  return highest + 1;
}

bool is_backup_name(const std::string& name) { return parse_name(name).has_value(); }

std::vector<BackupFile> list_backups(const std::filesystem::path& data_dir) {
  std::vector<BackupFile> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(backup_dir(data_dir), error)) {
    std::error_code not_regular;
    if (!entry.is_regular_file(not_regular)) {
      continue;
    }
    std::optional<BackupFile> file = parse_name(entry.path().filename().string());
    if (!file) {
      continue;
    }
    std::error_code no_size;
    const std::uintmax_t size = entry.file_size(no_size);
    file->path = entry.path();
    file->size = no_size ? 0 : size;
    found.push_back(*std::move(file));
  }
  std::sort(found.begin(), found.end(), newer);
  return found;
}

std::optional<BackupFile> newest_backup(const std::filesystem::path& data_dir) {
  std::vector<BackupFile> backups = list_backups(data_dir);
  if (backups.empty()) {
    return std::nullopt;
  }
  return backups.front();
}

void prune_backups(const std::filesystem::path& data_dir, Clock::time_point now,
                   const std::vector<std::string>& spared) {
  // A backup cut short by a crash is as large as the database and would stay forever.
  files::discard_abandoned_temporaries(backup_dir(data_dir));
  const std::vector<BackupFile> backups = list_backups(data_dir);
  std::vector<bool> kept(backups.size(), false);
  for (std::size_t index = 0; index < backups.size(); ++index) {
    kept[index] = index < kKeptBackups ||
                  std::find(spared.begin(), spared.end(), backups[index].name) != spared.end();
  }
  // The newest of each of the last weeks. The weeks are fixed on the calendar rather than
  // counted back from now, so the backup a week keeps stays the same from one day to the next.
  const auto this_week = week_of(now);
  for (int week = 0; week < kKeptWeeks; ++week) {
    const auto in_week = std::find_if(backups.begin(), backups.end(), [&](const BackupFile& file) {
      return week_of(file.taken) == this_week - week;
    });
    if (in_week != backups.end()) {
      kept[static_cast<std::size_t>(in_week - backups.begin())] = true;
    }
  }
  for (std::size_t index = 0; index < backups.size(); ++index) {
    if (!kept[index]) {
      std::error_code ignored;  // a file that cannot go now goes at the next backup
      std::filesystem::remove(backups[index].path, ignored);
    }
  }
}

}  // namespace quorvel::backup
