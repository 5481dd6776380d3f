#include "devhost_services.hpp"

#include <gio/gio.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "export/export_outcome.hpp"
#include "result/call_errors.hpp"

namespace quorvel::devhost {

namespace {

constexpr std::string_view kExportFolderPrefix = "quorvel-export-";

// Removes the download folders that a dev host no longer running left in `temporary_dir` (one
// that ended mid-export); each is named for its process, quorvel-export-<pid>-XXXXXX.
void remove_abandoned_export_folders(const std::filesystem::path& temporary_dir) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(temporary_dir, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kExportFolderPrefix)) {
      continue;
    }
    const char* first = name.data() + kExportFolderPrefix.size();
    pid_t owner = 0;
    const auto [end, failed] = std::from_chars(first, name.data() + name.size(), owner);
    std::error_code not_folder;
    if (failed != std::errc{} || end == first || *end != '-' || owner <= 0 ||
        !entry.is_directory(not_folder) || ::kill(owner, 0) == 0 || errno == EPERM) {
      continue;
    }
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

}  // namespace

DevHostServices::DevHostServices(bool launch, PendingDownloads& downloads)
    : launch_(launch), downloads_(downloads) {}

void DevHostServices::open_url(const std::string& url, Completion done) {
  if (launch_) {
    // GIO's default-handler launch; no shell is involved.
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error) == FALSE) {
      // The message is copied first, because clearing the error frees it.
      std::string reason = error != nullptr ? error->message : "unknown error";
      g_clear_error(&error);
      done(Error{call_errors::open_failed(reason)});
      return;
    }
  }
  // Reached without a launch too, so the list shows what was requested; a failed launch is not
  // recorded.
  opened_.push_back(url);
  done(std::string("null"));
}

void DevHostServices::run_in_background(std::function<CallResult()> work, Completion done) {
  done(work());
}

void DevHostServices::save_export(const std::string& suggested_name, ExportWriter write,
                                  Completion done) {
  remove_abandoned_export_folders(g_get_tmp_dir());
  GError* error = nullptr;
  const std::string pattern =
      std::string(kExportFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX";
  std::unique_ptr<gchar, decltype(&g_free)> folder(g_dir_make_tmp(pattern.c_str(), &error), g_free);
  if (!folder) {
    std::string reason = error != nullptr ? error->message : "unknown error";
    g_clear_error(&error);
    return done(Error{"could not prepare the download: " + reason});
  }
  Download download{folder.get(), std::filesystem::path(folder.get()) / suggested_name,
                    suggested_name};
  Result<ExportSummary> written = write(download.file);
  if (!written) {
    remove_download(download);
    return done(std::move(written).error());
  }
  // The page fetches the file itself, streamed from the disk: the answer carries only where.
  const std::string key = downloads_.add(std::move(download));
  done(to_json_text(ExportOutcome{{},
                                  suggested_name,
                                  std::string(kDownloadPath) + key,
                                  static_cast<std::int64_t>(written->count),
                                  static_cast<std::int64_t>(written->cut)}));
}

const std::vector<std::string>& DevHostServices::opened() const { return opened_; }

}  // namespace quorvel::devhost
