/*
 * Opens a zip container held in memory with libzip, indexes its entries by lower-case name and
 * unpacks parts through readers. The constructor rules out empty and compound files before libzip
 * sees the bytes. Each reader adds what it unpacks to its own count and to the archive's shared
 * total, and both are checked after every read. A reader refers back to its archive, so it must be
 * destroyed first.
 */
#include "xlsx/archive.hpp"

#include <zip.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "xlsx/errors.hpp"
#include "xlsx/limits.hpp"

namespace quorvel::xlsx {

namespace {

// Compound-file header: encrypted Office documents and the old binary formats.
constexpr std::array<unsigned char, 8> kCompoundFileSignature = {0xD0, 0xCF, 0x11, 0xE0,
                                                                 0xA1, 0xB1, 0x1A, 0xE1};

// Changes only ASCII letters and ignores the locale; other bytes stay as they are, so index and
// lookups fold names alike.
std::string lower_case(std::string_view text) {
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return lowered;
}

bool is_compound_file(std::string_view bytes) {
  return bytes.size() >= kCompoundFileSignature.size() &&
         std::memcmp(bytes.data(), kCompoundFileSignature.data(), kCompoundFileSignature.size()) ==
             0;
}

std::string zip_error_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // The text belongs to `error`, so it is copied before `zip_error_fini` releases it.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

Archive::Archive(std::string_view bytes) {
  if (bytes.empty()) {
    throw WorkbookError("The file is empty.");
  }
  if (is_compound_file(bytes)) {
    throw WorkbookError(
        "The file is password-protected or in the old Excel 97-2003 format; save it as an "
        ".xlsx workbook without a password and try again.");
  }
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It does not copy it either, so the caller's bytes
  // must stay alive and unchanged as long as the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  }
  if (zip_ == nullptr) {
    // The code is read before `error` is finalised, since it picks the message below.
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    // A successful open takes over the source; after a failed one it is still ours to free.
    if (source != nullptr) {
      zip_source_free(source);
    }
    if (code == ZIP_ER_NOZIP) {
      throw WorkbookError(kNotWorkbook);
    }
    throw WorkbookError(
        "The file is not a readable Excel workbook: its zip container is damaged (" +
        zip_error_text(code) + ").");
  }
  zip_error_fini(&error);
  const zip_int64_t count = zip_get_num_entries(zip_, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(zip_, static_cast<zip_uint64_t>(i), 0);
    if (name != nullptr) {
      // `emplace` keeps the first entry when two names differ only in letter case.
      index_.emplace(lower_case(name), static_cast<std::uint64_t>(i));
    }
  }
}

Archive::~Archive() {
  if (zip_ != nullptr) {
    // Closes the archive without trying to write anything back, which suits a read-only one.
    zip_discard(zip_);
  }
}

bool Archive::contains(std::string_view part) const {
  return index_.find(lower_case(part)) != index_.end();
}

Archive::Reader Archive::open(std::string_view part) {
  const auto found = index_.find(lower_case(part));
  if (found == index_.end()) {
    throw PartError("the part " + std::string(part) + " is missing");
  }
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The packed size is required, not just a successful stat, because the reader's ratio check
  // divides against it.
  if (zip_stat_index(zip_, found->second, 0, &stat) != 0 ||
      (stat.valid & ZIP_STAT_COMP_SIZE) == 0) {
    throw PartError("the part " + std::string(part) + " is damaged");
  }
  zip_file_t* file = zip_fopen_index(zip_, found->second, 0);
  if (file == nullptr) {
    const int code = zip_error_code_zip(zip_get_error(zip_));
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) {
      throw PartError("the part " + std::string(part) + " is encrypted");
    }
    throw PartError("the part " + std::string(part) + " cannot be unpacked (" +
                    zip_error_text(code) + ")");
  }
  // The reader cannot be copied; it is built directly in the caller's object and closes `file`
  // when destroyed.
  return Reader(*this, std::string(part), file, stat.comp_size);
}

Archive::Reader::Reader(Archive& archive, std::string part, zip_file* file,
                        std::uint64_t packed_size)
    : archive_(archive), part_(std::move(part)), file_(file), packed_size_(packed_size) {}

Archive::Reader::~Reader() { zip_fclose(file_); }

std::size_t Archive::Reader::read(char* destination, std::size_t capacity) {
  const zip_int64_t count = zip_fread(file_, destination, capacity);
  if (count < 0) {
    throw PartError("the part " + part_ + " is damaged (" + std::string(zip_file_strerror(file_)) +
                    ")");
  }
  const auto bytes = static_cast<std::uint64_t>(count);
  unpacked_ += bytes;
  // This total is never reset, so opening the same part again counts its bytes again.
  archive_.unpacked_ += bytes;
  // Checked once the chunk is unpacked, so the total can pass the limit by at most one `capacity`
  // before the read fails. It is a WorkbookError because the limit is the whole file's.
  if (archive_.unpacked_ > kMaxUnpackedBytes) {
    throw WorkbookError("The workbook is too large: its parts unpack to more than " +
                        std::to_string(kMaxUnpackedBytes >> 20) + " MiB.");
  }
  // Dividing avoids an overflow that multiplying the packed size could cause. With 10,000 packed
  // bytes, 2,000,199 unpacked still pass (quotient 10,000) and 2,000,200 fail.
  if (unpacked_ > kRatioCheckedAbove && unpacked_ / kMaxCompressionRatio > packed_size_) {
    throw WorkbookError("The workbook looks like a zip bomb: its part " + part_ +
                        " unpacks to more than " + std::to_string(kMaxCompressionRatio) +
                        " times its packed size.");
  }
  return static_cast<std::size_t>(bytes);
}

}  // namespace quorvel::xlsx
