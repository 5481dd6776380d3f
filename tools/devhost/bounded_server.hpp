#pragma once

#include <httplib.h>

namespace quorvel::devhost {

// cpp-httplib's server with every request bounded (see request_limits.hpp): its head and
// body must arrive before a deadline, its head is capped, enough workers serve connections
// that a few stalled clients cannot hold them all, and a connection whose request body was
// left unread is closed instead of having that body read as the next request.
class BoundedServer final : public httplib::Server {
 public:
  BoundedServer();

 private:
  // Takes the place of cpp-httplib's own connection loop, as its TLS server does.
  bool process_and_close_socket(socket_t sock) override;
};

}  // namespace quorvel::devhost
