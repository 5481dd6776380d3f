#include "files/file_commit.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace quorvel::files {

namespace {

std::string reason(int error_number) { return std::strerror(error_number); }

// Asks the kernel to put the file's (or folder's) contents on the disk.
bool flush_to_disk(const std::filesystem::path& path, int flags) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
  if (descriptor < 0) {
    return false;
  }
  const bool flushed = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return flushed;
}

constexpr std::string_view kTemporarySuffix = ".partial";
constexpr std::string_view kJournalSuffix = "-journal";

// The process that named a temporary file ".<name>.<pid>-<n>.partial" (or SQLite the journal
// of one, with "-journal" after it), or nothing for any other name.
std::optional<pid_t> temporary_owner(const std::string& full_name) {
  std::string_view name = full_name;
  // SQLite writes a database's rollback journal beside it under the database's own name.
  if (name.ends_with(kJournalSuffix)) {
    name.remove_suffix(kJournalSuffix.size());
  }
  if (!name.starts_with('.') || !name.ends_with(kTemporarySuffix)) {
    return std::nullopt;
  }
  const std::string_view stem(name.data(), name.size() - kTemporarySuffix.size());
  const std::size_t dash = stem.rfind('-');
  const std::size_t dot = stem.rfind('.', dash);
  if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) {
    return std::nullopt;
  }
  pid_t pid = 0;
  const char* first = stem.data() + dot + 1;
  const char* last = stem.data() + dash;
  const auto [end, error] = std::from_chars(first, last, pid);
  if (error != std::errc{} || end != last || pid <= 0) {
    return std::nullopt;
  }
  return pid;
}

// Signal 0 sends nothing and only checks that the process exists; EPERM means it does, but may not
// be signalled by this user.
bool running(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

}  // namespace

std::filesystem::path temporary_beside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  // The counter keeps names apart within one process: its first for "a.xlsx" in process 412 is
  // ".a.xlsx.412-1.partial".
  const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) +
                           "-" + std::to_string(++counter) + ".partial";
  return target.parent_path() / name;
}

Result<Nothing> commit_file(const std::filesystem::path& temporary,
                            const std::filesystem::path& target) {
  // Flushed before the rename, or a power cut could leave the target's name on contents that never
  // reached the disk.
  if (!flush_to_disk(temporary, O_RDONLY)) {
    // Kept first, because removing the file may overwrite errno.
    const int error_number = errno;
    discard_file(temporary);
    return Error{"could not write " + target.string() + ": " + reason(error_number)};
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error_number = errno;
    discard_file(temporary);
    return Error{"could not write " + target.string() + ": " + reason(error_number)};
  }
  // The rename itself lives in the folder; without this a power cut could undo it.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  flush_to_disk(folder, O_RDONLY | O_DIRECTORY);
  return Nothing{};
}

void discard_file(const std::filesystem::path& temporary) {
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
}

void discard_abandoned_temporaries(const std::filesystem::path& folder) {
  std::error_code error;
  // A folder that cannot be opened gives an empty range, so nothing is removed or reported.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    std::error_code not_regular;
    if (!entry.is_regular_file(not_regular)) {
      continue;
    }
    const std::optional<pid_t> owner = temporary_owner(entry.path().filename().string());
    if (owner && !running(*owner)) {
      discard_file(entry.path());
    }
  }
}

Result<Nothing> write_file_from(const Producer& produce, const std::filesystem::path& target) {
  const std::filesystem::path temporary = temporary_beside(target);
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    const auto failed = [&] {
      const int error_number = errno;
      file.close();
      discard_file(temporary);
      return Error{"could not write " + target.string() + ": " +
                   (error_number != 0 ? std::strerror(error_number) : "the write failed")};
    };
    if (!file) {
      return failed();
    }
    try {
      produce([&file](std::string_view piece) {
        file.write(piece.data(), static_cast<std::streamsize>(piece.size()));
      });
    } catch (...) {
      // What the text came from failed part-way: no partial file stays behind.
      file.close();
      discard_file(temporary);
      throw;
    }
    file.close();
    if (!file) {
      return failed();
    }
  }
  return commit_file(temporary, target);
}

Result<Nothing> write_whole_file(std::string_view text, const std::filesystem::path& target) {
  return write_file_from([text](const Piece& write) { write(text); }, target);
}

}  // namespace quorvel::files
