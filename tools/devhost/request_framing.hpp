#pragma once

#include <httplib.h>

#include <cstdint>
#include <optional>

namespace quorvel::devhost {

// The body length a request's headers announce: its one Content-Length, or 0 when it has
// neither Content-Length nor Transfer-Encoding (HTTP/1.1's rule for requests). Nothing when
// the length cannot be known from the headers: a Transfer-Encoding, several Content-Length
// headers, or one that is not a plain decimal number.
std::optional<std::uint64_t> declared_body_length(const httplib::Request& request);

}  // namespace quorvel::devhost
