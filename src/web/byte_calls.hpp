#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "xlsx/limits.hpp"

namespace quorvel::web {

// A call whose body is a file's bytes as they are (reading a workbook), as both hosts take
// it: POST <kByteCallPath><name> with a body of kBytesMediaType; the answer is JSON text of
// kJsonMediaType, 200 with the result or an error status with the error as a JSON string.
inline constexpr std::string_view kByteCallPath = "/invoke-bytes/";
inline constexpr const char* kBytesMediaType = "application/octet-stream";
// Naming the charset keeps the dev host's answers out of cpp-httplib's compression, which
// takes seconds for a large list; the desktop sends the same type.
inline constexpr const char* kJsonMediaType = "application/json; charset=utf-8";

// Bytes of a request body held at most. The largest call is a workbook for the reader,
// Base64 in a JSON object: 4 characters per 3 bytes of at most the reader's unpacked
// ceiling (256 MiB → 341.3 MiB), with room to spare for the parts of an archive the reader
// never unpacks and the JSON around it.
inline constexpr std::uint64_t kMaxBodyBytes = 384ULL << 20;
static_assert(kMaxBodyBytes >= (xlsx::kMaxUnpackedBytes + 2) / 3 * 4 + 1024,
              "a workbook the reader accepts must fit in a call");

// The refusal of a body longer than `limit` bytes (status 413).
[[nodiscard]] std::string body_too_large(std::uint64_t limit);

// The refusal of a byte call whose body is not of kBytesMediaType (status 415).
[[nodiscard]] std::string bytes_media_type_required(std::string_view name);

}  // namespace quorvel::web
