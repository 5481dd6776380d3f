/*
 * Reads and writes a socket for cpp-httplib through a receive buffer, with poll bounding the
 * waits. begin_request sets the deadline and the head allowance, read spends that allowance until
 * end_head, and from then on it counts body bytes. The buffer outlives a request, because one
 * receive may already hold the start of the next.
 */
#include "connection_stream.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "request_limits.hpp"

namespace quorvel::devhost {

namespace {

constexpr std::size_t kReceiveBytes = 64U << 10;

using Address = int (*)(int, sockaddr*, socklen_t*);

// Leaves both outputs untouched when the lookup fails; an address family other than IPv4 or IPv6
// gives an empty ip and keeps the port.
void describe(int socket, Address address, std::string& ip, int& port) {
  sockaddr_storage storage{};
  socklen_t length = sizeof storage;
  if (address(socket, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
    return;
  }
  std::array<char, INET6_ADDRSTRLEN> text{};
  if (storage.ss_family == AF_INET) {
    const auto* v4 = reinterpret_cast<const sockaddr_in*>(&storage);
    inet_ntop(AF_INET, &v4->sin_addr, text.data(), text.size());
    port = ntohs(v4->sin_port);
  } else if (storage.ss_family == AF_INET6) {
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&storage);
    inet_ntop(AF_INET6, &v6->sin6_addr, text.data(), text.size());
    port = ntohs(v6->sin6_port);
  }
  ip = text.data();
}

}  // namespace

ConnectionStream::ConnectionStream(int socket) : socket_(socket), buffer_(kReceiveBytes) {}

bool ConnectionStream::await_request(std::chrono::milliseconds idle) {
  // Buffered bytes have already left the socket, so poll would not report them.
  return buffer_begin_ != buffer_end_ || wait_for(POLLIN, idle);
}

void ConnectionStream::begin_request(std::chrono::steady_clock::time_point deadline,
                                     std::size_t head_bytes) {
  deadline_ = deadline;
  in_head_ = true;
  head_left_ = head_bytes;
  body_read_ = 0;
}

void ConnectionStream::end_head() { in_head_ = false; }

bool ConnectionStream::is_readable() const {
  // The deadline limits waiting for the socket; bytes already buffered can be read after it has
  // passed.
  return buffer_begin_ != buffer_end_ || wait_for(POLLIN, left_until_deadline());
}

bool ConnectionStream::is_writable() const {
  return wait_for(POLLOUT, std::chrono::duration_cast<std::chrono::milliseconds>(kWriteTimeout));
}

ssize_t ConnectionStream::read(char* ptr, size_t size) {
  if (in_head_ && head_left_ == 0) {
    return -1;
  }
  if (buffer_begin_ == buffer_end_) {
    if (!is_readable()) {
      return -1;
    }
    ssize_t received = -1;
    do {
      received = recv(socket_, buffer_.data(), buffer_.size(), 0);
    } while (received < 0 && errno == EINTR);
    // Zero means that the peer has closed its side, and is passed on as the end of the stream.
    if (received <= 0) {
      return received;
    }
    buffer_begin_ = 0;
    buffer_end_ = static_cast<std::size_t>(received);
  }
  std::size_t count = std::min(size, buffer_end_ - buffer_begin_);
  if (in_head_) {
    // With 3 head bytes left, a read of 10 gets at most 3, and the next read fails unless end_head
    // came first.
    count = std::min(count, head_left_);
    head_left_ -= count;
  } else {
    body_read_ += count;
  }
  std::memcpy(ptr, buffer_.data() + buffer_begin_, count);
  buffer_begin_ += count;
  return static_cast<ssize_t>(count);
}

ssize_t ConnectionStream::write(const char* ptr, size_t size) {
  if (!is_writable()) {
    return -1;
  }
  ssize_t sent = -1;
  do {
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that could
    // end the process. Fewer than `size` bytes may be sent.
    sent = send(socket_, ptr, size, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent;
}

void ConnectionStream::get_remote_ip_and_port(std::string& ip, int& port) const {
  describe(socket_, getpeername, ip, port);
}

void ConnectionStream::get_local_ip_and_port(std::string& ip, int& port) const {
  describe(socket_, getsockname, ip, port);
}

bool ConnectionStream::wait_for(short events, std::chrono::milliseconds most) const {
  // A passed deadline gives a negative time, which poll would take as waiting forever.
  if (most.count() <= 0) {
    return false;
  }
  pollfd wanted{socket_, events, 0};
  int ready = -1;
  do {
    ready = poll(&wanted, 1, static_cast<int>(most.count()));
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && (wanted.revents & events) != 0;
}

std::chrono::milliseconds ConnectionStream::left_until_deadline() const {
  // Rounds up so that a remaining 0.4 ms becomes 1 ms; truncating it to 0 would count as expired
  // already.
  return std::chrono::ceil<std::chrono::milliseconds>(deadline_ - std::chrono::steady_clock::now());
}

}  // namespace quorvel::devhost
