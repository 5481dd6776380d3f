#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvel::devhost {

// One accepted connection as cpp-httplib reads and writes it, with the bounds that its
// own socket stream lacks: each request must arrive in full before a deadline, and its
// head (request line and headers) may take only so many bytes. A read past either bound
// fails as a closed connection would, so the request is dropped without being served.
class ConnectionStream final : public httplib::Stream {
 public:
  explicit ConnectionStream(int socket);

  // Waits up to `idle` for the next request to begin. False when none does.
  bool await_request(std::chrono::milliseconds idle);
  // A request begins: everything up to the end of its body must arrive by `deadline`, and
  // its head may take at most `head_bytes`.
  void begin_request(std::chrono::steady_clock::time_point deadline, std::size_t head_bytes);
  // The head has been read; what follows is the body.
  void end_head();
  // Bytes of the body read since end_head.
  [[nodiscard]] std::uint64_t body_bytes_read() const { return body_read_; }

  [[nodiscard]] bool is_readable() const override;
  [[nodiscard]] bool is_writable() const override;
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  [[nodiscard]] socket_t socket() const override { return socket_; }

 private:
  [[nodiscard]] bool wait_for(short events, std::chrono::milliseconds most) const;
  [[nodiscard]] std::chrono::milliseconds left_until_deadline() const;

  int socket_;
  std::chrono::steady_clock::time_point deadline_;
  bool in_head_ = false;
  std::size_t head_left_ = 0;
  std::uint64_t body_read_ = 0;
  // Bytes received but not yet read. cpp-httplib reads a head one byte at a time.
  std::vector<char> buffer_;
  std::size_t buffer_begin_ = 0;
  std::size_t buffer_end_ = 0;
};

}  // namespace quorvel::devhost
