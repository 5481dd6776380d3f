#include "dev_server.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "access_token.hpp"
#include "asset_files.hpp"

namespace quorvel::devhost {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// cpp-httplib compresses only bodies of a few exact content types, with brotli at its
// slowest setting: seconds for a 50,000-contact list. Naming the charset keeps every reply
// of ours out of that list; on loopback plain bytes are much faster.
constexpr const char* kJson = "application/json; charset=utf-8";
constexpr const char* kTokenHeader = "X-Quorvel-Token";

// Error texts may quote what the caller sent, which need not be valid UTF-8.
std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void refuse(httplib::Response& response, int status, const std::string& reason) {
  response.status = status;
  response.set_content(reason, "text/plain; charset=utf-8");
}

std::optional<std::string> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    return std::nullopt;
  }
  return std::move(content).str();
}

}  // namespace

DevServer::DevServer(Bridge& bridge, DevHostServices& services, std::filesystem::path assets,
                     std::string token)
    : bridge_(bridge), services_(services), assets_(std::move(assets)), token_(std::move(token)) {
  install_routes();
}

std::optional<int> DevServer::bind(int port) {
  if (port == 0) {
    const int bound = server_.bind_to_any_port(kLoopback);
    if (bound <= 0) {
      return std::nullopt;
    }
    port_ = bound;
  } else {
    if (!server_.bind_to_port(kLoopback, port)) {
      return std::nullopt;
    }
    port_ = port;
  }
  return port_;
}

bool DevServer::serve() { return server_.listen_after_bind(); }

void DevServer::install_routes() {
  // Checked before any route: a page from another site reaching us through a name that
  // resolves to 127.0.0.1 (DNS rebinding) sends its own name in Host.
  server_.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        if (!host_allowed(request)) {
          refuse(response, 403, "forbidden: unexpected Host\n");
          return httplib::Server::HandlerResponse::Handled;
        }
        const bool needs_token = request.method == "POST" || request.path == "/opened";
        if (needs_token && !token_given(request)) {
          refuse(response, 403, "forbidden: missing or wrong token\n");
          return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
      });
  server_.Post(R"(/invoke/(.+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 invoke(request, response);
               });
  server_.Get("/opened", [this](const httplib::Request&, httplib::Response& response) {
    list_opened(response);
  });
  server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    serve_asset(request, response);
  });
}

bool DevServer::host_allowed(const httplib::Request& request) const {
  const std::string host = request.get_header_value("Host");
  const std::string port = std::to_string(port_);
  return host == std::string(kLoopback) + ":" + port || host == "localhost:" + port;
}

bool DevServer::token_given(const httplib::Request& request) const {
  return request.get_header_value_count(kTokenHeader) == 1 &&
         token_matches(token_, request.get_header_value(kTokenHeader));
}

void DevServer::invoke(const httplib::Request& request, httplib::Response& response) {
  std::optional<CallResult> answer;
  {
    const std::lock_guard<std::mutex> one_at_a_time(calls_);
    bridge_.call(request.matches[1].str(), request.body,
                 [&answer](CallResult result) { answer.emplace(std::move(result)); });
  }
  if (!answer) {
    response.status = 500;
    response.set_content(json_text("the call was not answered"), kJson);
    return;
  }
  if (*answer) {
    response.set_content(**answer, kJson);
  } else {
    response.status = 400;
    response.set_content(json_text(answer->error().message), kJson);
  }
}

void DevServer::list_opened(httplib::Response& response) {
  nlohmann::json urls;
  {
    const std::lock_guard<std::mutex> one_at_a_time(calls_);
    urls = services_.opened();
  }
  response.set_content(json_text(urls), kJson);
}

void DevServer::serve_asset(const httplib::Request& request, httplib::Response& response) const {
  const std::optional<std::filesystem::path> file = resolve_asset(assets_, request.path);
  std::optional<std::string> content = file ? read_file(*file) : std::nullopt;
  if (!content) {
    return refuse(response, 404, "not found\n");
  }
  if (file == resolve_asset(assets_, "/")) {
    // The token changes every run, so the page must never come from a cache.
    response.set_header("Cache-Control", "no-store");
    content = with_token_meta(std::move(*content), token_);
  }
  response.set_content(*content, std::string(mime_type_for(*file)));
}

}  // namespace quorvel::devhost
