#include "files/file_commit.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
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

}  // namespace

std::filesystem::path temporary_beside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  const std::string name = "." + target.filename().string() + "." + std::to_string(::getpid()) +
                           "-" + std::to_string(++counter) + ".partial";
  return target.parent_path() / name;
}

Result<Nothing> commit_file(const std::filesystem::path& temporary,
                            const std::filesystem::path& target) {
  if (!flush_to_disk(temporary, O_RDONLY)) {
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

}  // namespace quorvel::files
