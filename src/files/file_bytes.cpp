/*
 * Loads a regular file whole into one heap buffer and turns each failure into an Error with the
 * file's name and a reason. The size comes from the open descriptor and is checked against the
 * caller's limit before memory is allocated; the loop must then fill exactly that many bytes.
 */
#include "files/file_bytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace quorvel::files {

namespace {

Error unreadable(const std::filesystem::path& path, const std::string& reason) {
  return Error{"could not read " + path.filename().string() + ": " + reason};
}

// Closes the descriptor on every way out.
struct OpenFile {
  explicit OpenFile(int opened) : descriptor(opened) {}
  ~OpenFile() {
    if (descriptor >= 0) {
      ::close(descriptor);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int descriptor;
};

}  // namespace

Result<FileBytes> FileBytes::read(const std::filesystem::path& path, std::size_t max_bytes) {
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.descriptor < 0) {
    return unreadable(path, std::strerror(errno));
  }
  struct stat status {};
  // Asks the descriptor, not the path, so the size belongs to the file being read even if the path
  // is replaced meanwhile.
  if (fstat(file.descriptor, &status) != 0) {
    return unreadable(path, std::strerror(errno));
  }
  if (!S_ISREG(status.st_mode)) {
    return unreadable(path, "it is not a file");
  }
  const auto size = static_cast<std::size_t>(status.st_size);
  if (size > max_bytes) {
    return unreadable(path, "the file is larger than " + std::to_string(max_bytes) +
                                " bytes, the most the reader takes");
  }
  // Left unfilled: the read fills it.
  std::unique_ptr<char[]> data(new char[size]);
  std::size_t done = 0;
  while (done < size) {
    // One read may return less than asked: of 10 bytes, a first read of 6 leaves `done` at 6 and
    // the next asks for 4.
    const ssize_t got = ::read(file.descriptor, data.get() + done, size - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return unreadable(path, std::strerror(errno));
    }
    if (got == 0) {
      return unreadable(path, "the file became shorter while it was read");
    }
    done += static_cast<std::size_t>(got);
  }
  return FileBytes(std::move(data), size);
}

}  // namespace quorvel::files
