#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "commands/db_state.hpp"
#include "result/result.hpp"

namespace quorvel {

inline constexpr const char* kAppIdentifier = "com.quorvel.quorvelcrm";
inline constexpr const char* kDatabaseFileName = "quorvel.db";
inline constexpr int kStartupFailureStatus = 101;

// The per-user data directory joined with the application identifier
// (GLib's user data dir on Linux), or nothing when it cannot be resolved.
std::optional<std::filesystem::path> app_data_dir();

// Start-up hook body: create `data_dir` with missing parents, open
// `data_dir/quorvel.db` (read-write, create, URI, no-mutex) and run `init`. A failure is
// fatal; its message is the whole line for standard error, e.g.
// "failed to create app data dir: File exists".
Result<std::unique_ptr<DbState>> open_app_database(const std::filesystem::path& data_dir);

// Same for an explicit database file (the dev host's --db); creates no directory.
Result<std::unique_ptr<DbState>> open_database_file(const std::filesystem::path& file);

}  // namespace quorvel
