#include "pending_downloads.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

#include "access_token.hpp"

namespace quorvel::devhost {

PendingDownloads::~PendingDownloads() {
  for (const Entry& entry : waiting_) {
    remove_download(entry.download);
  }
}

std::string PendingDownloads::add(Download download) {
  std::string key = new_access_token();
  const std::lock_guard<std::mutex> held(lock_);
  waiting_.push_back({key, std::move(download)});
  while (waiting_.size() > kKept) {
    remove_download(waiting_.front().download);
    waiting_.pop_front();
  }
  return key;
}

std::optional<Download> PendingDownloads::take(const std::string& key) {
  const std::lock_guard<std::mutex> held(lock_);
  const auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const Entry& entry) {
    return token_matches(entry.key, key);
  });
  if (found == waiting_.end()) {
    return std::nullopt;
  }
  Download download = std::move(found->download);
  waiting_.erase(found);
  return download;
}

void remove_download(const Download& download) {
  std::error_code ignored;
  std::filesystem::remove_all(download.folder, ignored);
}

}  // namespace quorvel::devhost
