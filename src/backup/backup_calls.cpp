#include "backup/backup_calls.hpp"

#include <nlohmann/json.hpp>

#include <ctime>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backup/checked_backups.hpp"
#include "backup/restore_backup.hpp"
#include "backup/write_backup.hpp"

namespace quorvel {

namespace {

using backup::BackupFile;
using backup::Clock;

// Local time, as the backup's name gives it: "2026-12-16T09:30:00".
std::string local_time(Clock::time_point when) {
  const std::time_t seconds = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y-%m-%dT%H:%M:%S");
  return text.str();
}

// A backup as the page sees it: {"name", "taken", "size"}.
nlohmann::ordered_json backup_json(const BackupFile& file) {
  return {{"name", file.name}, {"taken", local_time(file.taken)}, {"size", file.size}};
}

JsonText answer(const nlohmann::ordered_json& value) { return {value.dump()}; }

}  // namespace

Background<JsonText> back_up_if_due_call(DbState& state) {
  return {[file = state.database_file()]() -> Result<JsonText> {
    Result<std::optional<BackupFile>> written = backup::back_up_if_due(file, Clock::now());
    if (!written) {
      return std::move(written).error();
    }
    return answer({{"backup", *written ? backup_json(**written) : nullptr}});
  }};
}

Background<JsonText> back_up_now_call(DbState& state) {
  return {[file = state.database_file()]() -> Result<JsonText> {
    Result<BackupFile> written = backup::back_up_file(file, Clock::now());
    if (!written) {
      return std::move(written).error();
    }
    return answer(backup_json(*written));
  }};
}

Background<JsonText> list_backups_call(DbState& state) {
  return {[data_dir = state.database_file().parent_path()]() -> Result<JsonText> {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    const std::vector<BackupFile> files = backup::list_backups(data_dir);
    const std::vector<Result<backup::BackupSummary>> checks = backup::checked_backups(files);
    for (std::size_t index = 0; index < files.size(); ++index) {
      nlohmann::ordered_json entry = backup_json(files[index]);
      const Result<backup::BackupSummary>& summary = checks[index];
      if (summary) {
        entry["practices"] = summary->practices;
        entry["contacts"] = summary->contacts;
      } else {
        entry["error"] = summary.error().message;
      }
      list.push_back(std::move(entry));
    }
    return answer(list);
  }};
}

Result<JsonText> restore_backup_call(DbState& state, std::string name) {
  Result<backup::RestoreOutcome> restored =
      backup::restore_backup(state, state.database_file().parent_path(), name, Clock::now());
  if (!restored) {
    return std::move(restored).error();
  }
  return answer(
      {{"restored", backup_json(restored->restored)}, {"safety", backup_json(restored->safety)}});
}

}  // namespace quorvel
