#include "bridge/backup_calls.hpp"

#include <nlohmann/json.hpp>

#include <ctime>
#include <exception>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backup/checked_backups.hpp"
#include "backup/restore_backup.hpp"
#include "backup/write_backup.hpp"
#include "bridge/call_arguments.hpp"

namespace quorvel {

namespace {

using backup::BackupFile;
using backup::Clock;

// Local time, as the backup's name gives it: "2026-12-16T09:30:00".
std::string local_time(Clock::time_point when) {
  const std::time_t seconds = Clock::to_time_t(when);
  std::tm local{};
  // localtime_r fills the struct it is given, where localtime would use a shared static one; this
  // matters because the background work below formats times too.
  localtime_r(&seconds, &local);
  std::ostringstream text;
  text << std::put_time(&local, "%Y-%m-%dT%H:%M:%S");
  return text.str();
}

// A backup as the page sees it: {"name", "taken", "size"}.
nlohmann::ordered_json backup_json(const BackupFile& file) {
  // A list of pairs that each start with a string becomes a JSON object, and ordered_json keeps
  // its keys in the order written here.
  return {{"name", file.name}, {"taken", local_time(file.taken)}, {"size", file.size}};
}

CallResult answer(const nlohmann::ordered_json& value) { return value.dump(); }

// Runs `work` after the checks every backup call shares: no unknown argument, a database.
template <typename Work>
void with_database(std::string_view name, const CallArguments& args, HostCallContext& context,
                   const Completion& done, Work work) {
  // The empty list of known keys means that any key at all is refused, so a call that takes an
  // argument cannot use this helper.
  if (Result<Nothing> known = only_known_keys(name, args, {}); !known) {
    return done(std::move(known).error());
  }
  Result<DbState*> state = state_for(name, context);
  if (!state) {
    return done(std::move(state).error());
  }
  // `work` runs before this function returns, so the callers' outer lambdas may capture by
  // reference. What they pass on to the background has to hold its own copies.
  work(**state);
}

Result<std::string> read_backup_name(const JsonValue& value) {
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) {
    return Error{std::string("invalid type: ") + json_type_name(value) + ", expected a string"};
  }
  std::string name(text);
  // Only names of backups, never a path: the page cannot point the restore at another file.
  if (!backup::is_backup_name(name)) {
    return Error{"not the name of a backup (quorvel-YYYYMMDD-HHMMSS-nN.db)"};
  }
  return name;
}

}  // namespace

void back_up_if_due_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                         const Completion& done) {
  with_database(name, args, context, done, [&](DbState& state) {
    // The work captures a copy of the path and nothing of `state` or `context`, so it may still
    // run after this call has returned. It opens its own connection from that path.
    context.services.run_in_background(
        [file = state.database_file()]() -> CallResult {
          Result<std::optional<BackupFile>> written = backup::back_up_if_due(file, Clock::now());
          if (!written) {
            return std::move(written).error();
          }
          // The result holds an optional: an empty one means no backup was due and becomes null
          // under "backup", which the page can tell from an error.
          return answer({{"backup", *written ? backup_json(**written) : nullptr}});
        },
        done);
  });
}

void back_up_now_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                      const Completion& done) {
  with_database(name, args, context, done, [&](DbState& state) {
    // No due check is made here, so a backup from a minute ago does not hold this one back.
    context.services.run_in_background(
        [file = state.database_file()]() -> CallResult {
          Result<BackupFile> written = backup::back_up_file(file, Clock::now());
          if (!written) {
            return std::move(written).error();
          }
          return answer(backup_json(*written));
        },
        done);
  });
}

void list_backups_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                       const Completion& done) {
  with_database(name, args, context, done, [&](DbState& state) {
    context.services.run_in_background(
        [data_dir = state.database_file().parent_path()]() -> CallResult {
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
        },
        done);
  });
}

void restore_backup_call(std::string_view name, const CallArguments& args, HostCallContext& context,
                         const Completion& done) {
  // The checks of with_database are repeated here because this call has to let "name" through.
  if (Result<Nothing> known = only_known_keys(name, args, {"name"}); !known) {
    return done(std::move(known).error());
  }
  // A missing key, a value that is not a string and a name outside the backup pattern are all
  // turned down here, before the state is asked for.
  Result<std::string> chosen = read_argument(name, args, "name", read_backup_name);
  if (!chosen) {
    return done(std::move(chosen).error());
  }
  Result<DbState*> state = state_for(name, context);
  if (!state) {
    return done(std::move(state).error());
  }
  // On the calling thread: no other call may touch the data while it is being replaced.
  Result<backup::RestoreOutcome> restored = backup::restore_backup(
      **state, (*state)->database_file().parent_path(), *chosen, Clock::now());
  if (!restored) {
    return done(std::move(restored).error());
  }
  // Calling again with the name under "safety" brings back the data this restore replaced.
  done(answer(
      {{"restored", backup_json(restored->restored)}, {"safety", backup_json(restored->safety)}}));
}

}  // namespace quorvel
