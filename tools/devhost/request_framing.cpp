/*
 * Works out a request's body length from its headers alone, keeping a known length of 0 apart from
 * an unknown one.
 */
#include "request_framing.hpp"

#include <charconv>
#include <string>

namespace quorvel::devhost {

std::optional<std::uint64_t> declared_body_length(const httplib::Request& request) {
  if (request.has_header("Transfer-Encoding")) {
    return std::nullopt;
  }
  const std::size_t lengths = request.get_header_value_count("Content-Length");
  if (lengths == 0) {
    return 0;
  }
  const std::string text = request.get_header_value("Content-Length");
  std::uint64_t length = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
  // A number too large for 64 bits sets error, while "12, 12" parses as 12 and fails the end
  // check.
  if (lengths != 1 || text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return length;
}

}  // namespace quorvel::devhost
