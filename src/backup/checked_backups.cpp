#include "backup/checked_backups.hpp"

#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <system_error>

namespace quorvel::backup {

namespace {

struct Remembered {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified;
  Result<BackupSummary> answer;
};

}  // namespace

std::vector<Result<BackupSummary>> checked_backups(const std::vector<BackupFile>& files) {
  static std::mutex guard;
  static std::map<std::string, Remembered> remembered;
  std::map<std::string, Remembered> kept;
  std::vector<Result<BackupSummary>> answers;
  answers.reserve(files.size());
  for (const BackupFile& file : files) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file.path, error);
    const std::filesystem::file_time_type modified =
        std::filesystem::last_write_time(file.path, error);
    {
      const std::lock_guard<std::mutex> lock(guard);
      const auto found = remembered.find(file.path.string());
      if (!error && found != remembered.end() && found->second.size == size &&
          found->second.modified == modified) {
        answers.push_back(found->second.answer);
        kept.insert(*found);
        continue;
      }
    }
    Result<BackupSummary> answer = check_backup(file.path);
    answers.push_back(answer);
    if (!error) {
      kept.insert({file.path.string(), Remembered{size, modified, std::move(answer)}});
    }
  }
  const std::lock_guard<std::mutex> lock(guard);
  remembered = std::move(kept);
  return answers;
}

}  // namespace quorvel::backup
