#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "web/byte_calls.hpp"

namespace quorvel::devhost {

// Bytes of a request body held at most: the same for JSON arguments and for a file's bytes,
// and the same in the desktop program.
inline constexpr std::uint64_t kMaxBodyBytes = web::kMaxBodyBytes;

// Bytes of a request line and its headers together; a browser sends about one KiB.
inline constexpr std::size_t kMaxHeadBytes = 64U << 10;

// The whole request, head and body, must arrive this long after its first byte. A
// workbook of the largest size crosses the loopback in a second or two; a client that
// trickles its request is cut off instead of holding a worker.
inline constexpr std::chrono::seconds kRequestDeadline{10};

// How long a kept-alive connection may wait for its next request.
inline constexpr std::chrono::seconds kIdleTimeout{5};
// How long one write of an answer may wait for the client to take bytes.
inline constexpr std::chrono::seconds kWriteTimeout{5};

// Connections served at once. Far more than a browser opens (six per host), so that a few
// stalled clients never leave a call waiting for a worker.
inline constexpr std::size_t kWorkers = 32;

// Requests served on one connection before it is closed, as cpp-httplib does.
inline constexpr std::size_t kRequestsPerConnection = 5;

}  // namespace quorvel::devhost
