#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quorvel::testing {

// One answer as it came over the wire.
struct RawAnswer {
  int status = 0;  // 0: no complete answer arrived
  std::string head;
  std::string body;
};

// A plain TCP connection to 127.0.0.1, for requests that an HTTP client library would not
// send: broken framing, NUL bytes, heads sent a byte at a time.
class RawConnection {
 public:
  explicit RawConnection(int port);
  ~RawConnection();
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  // False once the other side no longer takes bytes.
  bool send(std::string_view bytes);
  // The next answer: its head, then as many body bytes as its Content-Length says. Waits
  // at most `wait` in all.
  RawAnswer read_answer(std::chrono::milliseconds wait);
  // Waits up to `wait` for the other side to close; bytes that arrive meanwhile are
  // dropped. True when it closed.
  bool closed_within(std::chrono::milliseconds wait);

 private:
  // Waits up to `wait` for bytes; appends them to pending_. False on close or timeout.
  bool receive(std::chrono::milliseconds wait);

  int socket_ = -1;
  bool closed_ = false;
  std::string pending_;
};

}  // namespace quorvel::testing
