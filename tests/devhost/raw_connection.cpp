/*
 * Sends raw bytes over a TCP socket to the loopback address and cuts the bytes that come back into
 * HTTP answers. Received bytes collect in pending_, from which read_answer takes one answer at a
 * time, so what arrives beyond it is kept for the next call. Waits are measured against one
 * deadline per call, and closed_ stays set once the other side has closed or the connection has
 * failed.
 */
#include "tests/devhost/raw_connection.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace quorvel::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The result is zero or negative once the deadline has passed, which receive() takes as a timeout.
std::chrono::milliseconds left(Clock::time_point deadline) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
}

// The Content-Length of an answer's head; 0 when it names none.
std::size_t content_length(const std::string& head) {
  // The leading line break ties the match to the start of a header line, so a name such as
  // X-Content-Length isn't taken for it. Lowering the case keeps the length, so the position found
  // also fits the original head.
  const std::string name = "\r\ncontent-length:";
  std::string lower = head;
  for (char& c : lower) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  const std::size_t at = lower.find(name);
  return at == std::string::npos ? 0 : std::strtoull(head.c_str() + at + name.size(), nullptr, 10);
}

}  // namespace

RawConnection::RawConnection(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (socket_ < 0 ||
      connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("cannot connect to the dev host");
  }
}

RawConnection::~RawConnection() { close(socket_); }

bool RawConnection::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise SIGPIPE
    // would end the test program. A call may take only part of the bytes, hence the loop.
    const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

bool RawConnection::receive(std::chrono::milliseconds wait) {
  if (closed_ || wait.count() <= 0) {
    return false;
  }
  pollfd readable{socket_, POLLIN, 0};
  if (poll(&readable, 1, static_cast<int>(wait.count())) <= 0) {
    return false;
  }
  char buffer[65536];
  const ssize_t count = recv(socket_, buffer, sizeof buffer, 0);
  // Zero is an orderly close and a negative count an error such as a reset; both end the
  // connection for later calls.
  if (count <= 0) {
    closed_ = true;
    return false;
  }
  pending_.append(buffer, static_cast<std::size_t>(count));
  return true;
}

RawAnswer RawConnection::read_answer(std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  std::size_t head_end = std::string::npos;
  while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos) {
    if (!receive(left(deadline))) {
      return {};
    }
  }
  RawAnswer answer;
  // The 2 extra characters keep the line break of the last header line, while the blank line is
  // left out.
  answer.head = pending_.substr(0, head_end + 2);
  const std::size_t body_length = content_length(answer.head);
  // The blank line's separator is 4 bytes long. With head_end at 40 and a Content-Length of 5, the
  // answer is complete at 49 bytes.
  while (pending_.size() < head_end + 4 + body_length) {
    if (!receive(left(deadline))) {
      return {};
    }
  }
  answer.body = pending_.substr(head_end + 4, body_length);
  pending_.erase(0, head_end + 4 + body_length);
  // "HTTP/1.1 200 OK"
  answer.status = std::atoi(answer.head.c_str() + answer.head.find(' ') + 1);
  return answer;
}

bool RawConnection::closed_within(std::chrono::milliseconds wait) {
  const Clock::time_point deadline = Clock::now() + wait;
  // The return value of receive() can't tell a close from a timeout, so the loop looks at closed_
  // instead.
  while (!closed_ && left(deadline).count() > 0) {
    receive(left(deadline));
    pending_.clear();
  }
  return closed_;
}

}  // namespace quorvel::testing
