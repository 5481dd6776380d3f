#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace quorvel::devhost {

// An export written for a browser to download: the file, in a folder of its own that goes
// with it, and the name the browser saves it under.
struct Download {
  std::filesystem::path folder;
  std::filesystem::path file;
  std::string name;
};

// The exports waiting for their download, each under a key of 32 random hex digits that only
// the page that asked for it was told: the key is what lets a plain GET (a link's click, which
// carries no token header) fetch the file, once. A download not fetched is removed when
// kKept newer ones wait, and every one when the host ends.
class PendingDownloads {
 public:
  static constexpr std::size_t kKept = 4;

  PendingDownloads() = default;
  PendingDownloads(const PendingDownloads&) = delete;
  PendingDownloads& operator=(const PendingDownloads&) = delete;
  ~PendingDownloads();

  // Keeps `download` for one fetch; answers its key.
  std::string add(Download download);
  // The download of `key`, no longer kept: the caller removes its folder once it is sent.
  std::optional<Download> take(const std::string& key);

 private:
  struct Entry {
    std::string key;
    Download download;
  };
  std::mutex lock_;
  std::deque<Entry> waiting_;
};

// Removes the folder an export was written in, and its file.
void remove_download(const Download& download);

}  // namespace quorvel::devhost
