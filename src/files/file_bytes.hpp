#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "result/result.hpp"

namespace quorvel::files {

// A whole file's bytes. They are read into memory that is never filled beforehand: a string
// of the file's size would first be zeroed, which for a large workbook cost more than the
// read itself.
class FileBytes {
 public:
  // The file's bytes, refused when it is larger than `max_bytes` or cannot be read; the
  // error names the file without its folders.
  [[nodiscard]] static Result<FileBytes> read(const std::filesystem::path& path,
                                              std::size_t max_bytes);

  [[nodiscard]] std::string_view bytes() const { return {data_.get(), size_}; }

 private:
  FileBytes(std::unique_ptr<char[]> data, std::size_t size) : data_(std::move(data)), size_(size) {}

  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

}  // namespace quorvel::files
