#include "bounded_server.hpp"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "connection_stream.hpp"
#include "request_framing.hpp"
#include "request_limits.hpp"

namespace quorvel::devhost {

BoundedServer::BoundedServer() {
  new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
}

bool BoundedServer::process_and_close_socket(socket_t sock) {
  // An answer goes out as its head and then its body: held back until the head is
  // acknowledged, a small body waited for the client's delayed acknowledgement, some 40 ms.
  const int no_delay = 1;
  setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &no_delay, sizeof no_delay);
  ConnectionStream stream(sock);
  for (std::size_t served = 0; served < kRequestsPerConnection; ++served) {
    if (!stream.await_request(kIdleTimeout)) {
      break;
    }
    stream.begin_request(std::chrono::steady_clock::now() + kRequestDeadline, kMaxHeadBytes);
    std::optional<std::uint64_t> declared;
    bool client_closes = false;
    const bool last = served + 1 == kRequestsPerConnection;
    const bool answered = process_request(
        stream, last, client_closes, [&stream, &declared](httplib::Request& request) {
          stream.end_head();
          declared = declared_body_length(request);
          // Without this cpp-httplib would read a POST's body until the client closes.
          if (declared == 0U && !request.has_header("Content-Length")) {
            request.set_header("Content-Length", "0");
          }
        });
    const bool body_taken = declared && stream.body_bytes_read() == *declared;
    if (!answered || client_closes || !body_taken) {
      break;
    }
  }
  shutdown(sock, SHUT_RDWR);
  close(sock);
  return true;
}

}  // namespace quorvel::devhost
