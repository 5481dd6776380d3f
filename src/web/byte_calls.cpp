/*
 * Builds the texts of two refusals, taking the byte limit and command name from the caller and the
 * media type from the shared constant.
 */
#include "web/byte_calls.hpp"

namespace quorvel::web {

std::string body_too_large(std::uint64_t limit) {
  return "the request body is larger than " + std::to_string(limit) +
         " bytes, the most a call may carry";
}

std::string bytes_media_type_required(std::string_view name) {
  return std::string("a file's bytes must be sent as ") + kBytesMediaType + " for command `" +
         std::string(name) + "`";
}

}  // namespace quorvel::web
