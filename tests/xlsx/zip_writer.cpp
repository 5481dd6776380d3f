/*
 * Builds a zip archive in memory with libzip. Entries are added to an archive opened over a
 * growable buffer, closing the archive writes the finished bytes there, and they are then read
 * back into a string.
 */
#include "zip_writer.hpp"

#include <zip.h>

#include <stdexcept>

namespace quorvel::testing {

std::string make_zip(const std::vector<ZipEntry>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) throw std::runtime_error("zip buffer");
  // Closing the archive drops its own reference to the buffer; this extra one keeps the buffer
  // readable afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_source_free(buffer);
    throw std::runtime_error("zip open");
  }
  for (const ZipEntry& entry : entries) {
    // The content is not copied, so `entries` must stay alive until zip_close has read it.
    zip_source_t* content =
        zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    if (content == nullptr) continue;
    const zip_int64_t index =
        zip_file_add(archive, entry.name.c_str(), content, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(content);
      continue;
    }
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             entry.compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
  }
  // A failed close leaves the archive open, so it has to be discarded.
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(buffer);
    throw std::runtime_error("zip close");
  }
  std::string bytes;
  zip_stat_t stat;
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    bytes.resize(stat.size);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    bytes.resize(read < 0 ? 0 : static_cast<std::size_t>(read));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return bytes;
}

}  // namespace quorvel::testing
