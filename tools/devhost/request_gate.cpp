/*
 * Puts a request's headers through a fixed series of checks and answers with the first refusal, or
 * with nothing when the request may go on. Host and token are judged before the headers that
 * describe the body. The port must be set before the first check, because the accepted Host values
 * are built from it.
 */
#include "request_gate.hpp"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "access_token.hpp"
#include "request_framing.hpp"
#include "request_limits.hpp"
#include "web/byte_calls.hpp"

namespace quorvel::devhost {

namespace {

constexpr const char* kTokenHeader = "X-Quorvel-Token";

bool holds_nul(const httplib::Headers& headers) {
  return std::any_of(headers.begin(), headers.end(), [](const auto& header) {
    return header.first.find('\0') != std::string::npos ||
           header.second.find('\0') != std::string::npos;
  });
}

}  // namespace

RequestGate::RequestGate(std::string token) : token_(std::move(token)) {}

void RequestGate::set_port(int port) {
  own_host_ = "127.0.0.1:" + std::to_string(port);
  localhost_ = "localhost:" + std::to_string(port);
}

std::optional<Refusal> RequestGate::check(const httplib::Request& request) const {
  // A NUL can make two readers of one header see different values.
  if (holds_nul(request.headers)) {
    return Refusal{403, "forbidden: a header holds a NUL byte"};
  }
  // A page from another site reaching us through a name that resolves to 127.0.0.1 (DNS
  // rebinding) sends its own name in Host.
  if (!host_allowed(request)) {
    return Refusal{403, "forbidden: unexpected Host"};
  }
  // The path "/opened" needs the token whatever the method; a GET for another path passes without
  // it.
  const bool needs_token = request.method == "POST" || request.path == "/opened";
  if (needs_token && !token_given(request)) {
    return Refusal{403, "forbidden: missing or wrong token"};
  }
  // declared_body_length also answers nothing for this header, so testing it first is what gives
  // 411 instead of 400.
  if (request.has_header("Transfer-Encoding")) {
    return Refusal{411, "a request body needs a Content-Length header"};
  }
  const std::optional<std::uint64_t> length = declared_body_length(request);
  if (!length) {
    return Refusal{400, "the Content-Length header must be one decimal number"};
  }
  // A body of exactly kMaxBodyBytes is still accepted.
  if (*length > kMaxBodyBytes) {
    return Refusal{413, web::body_too_large(kMaxBodyBytes)};
  }
  // cpp-httplib would unpack a compressed body without bound.
  if (request.has_header("Content-Encoding")) {
    return Refusal{415, "a request body must be sent without Content-Encoding"};
  }
  return std::nullopt;
}

bool RequestGate::host_allowed(const httplib::Request& request) const {
  // get_header_value reads just one of several equal-named headers, so a repeated Host is refused
  // rather than judged by its first value.
  if (request.get_header_value_count("Host") != 1) {
    return false;
  }
  const std::string host = request.get_header_value("Host");
  // The match is exact, so a Host without the port is refused.
  return host == own_host_ || host == localhost_;
}

bool RequestGate::token_given(const httplib::Request& request) const {
  return request.get_header_value_count(kTokenHeader) == 1 &&
         token_matches(token_, request.get_header_value(kTokenHeader));
}

}  // namespace quorvel::devhost
