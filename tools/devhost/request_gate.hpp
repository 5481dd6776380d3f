#pragma once

#include <httplib.h>

#include <optional>
#include <string>

namespace quorvel::devhost {

// Why a request is answered without being served.
struct Refusal {
  int status;
  std::string reason;
};

// Judges a request from its head alone, before any of its body is read: where it claims
// to be sent, whether it carries the run's token where one is needed, and whether its body
// can be taken.
class RequestGate {
 public:
  explicit RequestGate(std::string token);

  // The port the server listens on, which the Host header must name.
  void set_port(int port);

  [[nodiscard]] std::optional<Refusal> check(const httplib::Request& request) const;

 private:
  [[nodiscard]] bool host_allowed(const httplib::Request& request) const;
  [[nodiscard]] bool token_given(const httplib::Request& request) const;

  std::string token_;
  std::string own_host_;
  std::string localhost_;
};

}  // namespace quorvel::devhost
