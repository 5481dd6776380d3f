#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

struct zip;
struct zip_file;

namespace quorvel::xlsx {

// The zip container of a workbook, read from bytes in memory. Part names are found without
// regard to letter case, as the package format wants. Every byte unpacked is counted against
// the workbook's limits.
class Archive {
 public:
  // Throws WorkbookError when the bytes are not a zip container.
  explicit Archive(std::string_view bytes);
  ~Archive();
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  [[nodiscard]] bool contains(std::string_view part) const;

  // One part being unpacked. `read` fills up to `capacity` bytes and returns how many it
  // wrote, 0 at the end. Throws PartError when the part is damaged or encrypted, and
  // WorkbookError when a limit is passed.
  class Reader {
   public:
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    std::size_t read(char* destination, std::size_t capacity);

   private:
    friend class Archive;
    Reader(Archive& archive, std::string part, zip_file* file, std::uint64_t packed_size);
    Archive& archive_;
    std::string part_;
    zip_file* file_;
    std::uint64_t packed_size_;
    std::uint64_t unpacked_ = 0;
  };

  // Throws PartError when the part is missing or cannot be opened.
  Reader open(std::string_view part);

 private:
  zip* zip_ = nullptr;
  std::unordered_map<std::string, std::uint64_t> index_;  // lower-case name -> entry
  std::uint64_t unpacked_ = 0;
};

}  // namespace quorvel::xlsx
