#include "dev_server.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>

#include "asset_files.hpp"
#include "lib/memory_release.hpp"
#include "request_framing.hpp"
#include "web/byte_calls.hpp"
#include "web/content_policy.hpp"
#include "web/media_types.hpp"

namespace quorvel::devhost {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// cpp-httplib compresses only bodies of a few exact content types, with brotli at its
// slowest setting: seconds for a 50,000-contact list. The JSON type names its charset, which
// keeps every reply of ours out of that list; on loopback plain bytes are much faster.
constexpr const char* kJson = web::kJsonMediaType;

// Error texts may quote what the caller sent, which need not be valid UTF-8.
std::string json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void refuse(httplib::Response& response, int status, const std::string& reason) {
  response.status = status;
  response.set_content(json_text(reason), kJson);
}

void refuse_unread(const httplib::Request& request, httplib::Response& response,
                   const Refusal& refusal) {
  refuse(response, refusal.status, refusal.reason);
  // The connection ends with the answer: the body left unsent or unread is not taken for
  // the next request.
  if (declared_body_length(request) != 0U) {
    response.set_header("Connection", "close");
  }
}

// Sends a body from its own buffer, freed as soon as it is sent, then runs `after_sent`.
// cpp-httplib compresses a body of a text type that it holds itself, with brotli at its
// slowest setting (seconds for the interface's script on a busy machine), but never one
// given by a provider of known length; on loopback plain bytes are much faster.
void send_from_buffer(httplib::Response& response, std::string body, const std::string& type,
                      void (*after_sent)() = nullptr) {
  if (body.empty()) {
    response.set_content(body, type);
    return;
  }
  auto text = std::make_shared<std::string>(std::move(body));
  const std::size_t length = text->size();
  response.set_content_provider(
      length, type,
      [buffer = text.get()](std::size_t offset, std::size_t count, httplib::DataSink& sink) {
        return sink.write(buffer->data() + offset, count);
      },
      [text, after_sent](bool /*sent*/) {
        std::string().swap(*text);
        if (after_sent != nullptr) {
          after_sent();
        }
      });
}

// After a large answer the pages the call left free are handed back: the host settles near
// its size before the call instead of keeping the peak.
void send_answer(httplib::Response& response, std::string answer) {
  if (answer.size() < kLargeAnswerBytes) {
    response.set_content(answer, kJson);
    return;
  }
  send_from_buffer(response, std::move(answer), kJson, give_back_freed_memory);
}

// What a download is read from its file by, each time the connection takes more.
constexpr std::size_t kDownloadPieceBytes = std::size_t{64} << 10U;

// `attachment` with the file's name, as the plain parameter (only characters that need no
// quoting rules, others as '_') and as RFC 5987's UTF-8 one, which browsers prefer.
std::string attachment_header(const std::string& name) {
  std::string plain;
  std::string encoded;
  for (const char character : name) {
    const auto byte = static_cast<unsigned char>(character);
    const bool safe =
        std::isalnum(byte) != 0 || character == '.' || character == '-' || character == '_';
    plain += safe || character == ' ' ? character : '_';
    if (safe) {
      encoded += character;
    } else {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      encoded += '%';
      encoded += kHex[byte >> 4U];
      encoded += kHex[byte & 0xFU];
    }
  }
  return "attachment; filename=\"" + plain + "\"; filename*=UTF-8''" + encoded;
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

DevServer::DevServer(Bridge& bridge, DevHostServices& services, PendingDownloads& downloads,
                     std::filesystem::path assets, std::string token)
    : bridge_(bridge),
      services_(services),
      downloads_(downloads),
      assets_(std::move(assets)),
      token_(std::move(token)),
      gate_(token_) {
  install_routes();
}

std::optional<int> DevServer::bind(int port) {
  const int bound = port == 0 ? server_.bind_to_any_port(kLoopback)
                              : (server_.bind_to_port(kLoopback, port) ? port : 0);
  if (bound <= 0) {
    return std::nullopt;
  }
  gate_.set_port(bound);
  return bound;
}

bool DevServer::serve() { return server_.listen_after_bind(); }

void DevServer::install_routes() {
  // Both run before any body is read. A client that waits for "100 Continue" before
  // sending its body hears the refusal instead.
  server_.set_expect_100_continue_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<Refusal> refusal = gate_.check(request);
        if (!refusal) {
          return 100;
        }
        refuse_unread(request, response, *refusal);
        // cpp-httplib sends this answer without framing it; the length lets the client
        // read it without waiting for the connection to end.
        response.set_header("Content-Length", std::to_string(response.body.size()));
        return refusal->status;
      });
  server_.set_pre_routing_handler(
      [this](const httplib::Request& request, httplib::Response& response) {
        const std::optional<Refusal> refusal = gate_.check(request);
        if (!refusal) {
          return httplib::Server::HandlerResponse::Unhandled;
        }
        refuse_unread(request, response, *refusal);
        return httplib::Server::HandlerResponse::Handled;
      });
  server_.Post(R"(/invoke/(.+))",
               [this](const httplib::Request& request, httplib::Response& response) {
                 invoke(request, response);
               });
  // A file's bytes as they are, for the calls that take them (reading a workbook).
  server_.Post(std::string(web::kByteCallPath) + "(.+)",
               [this](const httplib::Request& request, httplib::Response& response) {
                 invoke_with_bytes(request, response);
               });
  // An export's file, once, by the key its call answered (devhost_services.hpp).
  server_.Get(std::string(kDownloadPath) + "([0-9a-f]{32})",
              [this](const httplib::Request& request, httplib::Response& response) {
                serve_download(request.matches[1].str(), response);
              });
  server_.Get("/opened", [this](const httplib::Request&, httplib::Response& response) {
    list_opened(response);
  });
  server_.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
    serve_asset(request, response);
  });
}

void DevServer::invoke(const httplib::Request& request, httplib::Response& response) {
  const std::string name = request.matches[1].str();
  answer_call(response, [&](const Completion& done) { bridge_.call(name, request.body, done); });
}

void DevServer::invoke_with_bytes(const httplib::Request& request, httplib::Response& response) {
  const std::string name = request.matches[1].str();
  if (request.get_header_value("Content-Type") != web::kBytesMediaType) {
    return refuse(response, 415, web::bytes_media_type_required(name));
  }
  answer_call(response,
              [&](const Completion& done) { bridge_.call_with_bytes(name, request.body, done); });
}

void DevServer::answer_call(httplib::Response& response,
                            const std::function<void(const Completion&)>& call) {
  std::optional<CallResult> answer;
  {
    const std::lock_guard<std::mutex> one_at_a_time(calls_);
    call([&answer](CallResult result) { answer.emplace(std::move(result)); });
  }
  if (!answer) {
    response.status = 500;
    response.set_content(json_text("the call was not answered"), kJson);
    return;
  }
  if (*answer) {
    send_answer(response, std::move(**answer));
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

void DevServer::serve_download(const std::string& key, httplib::Response& response) {
  std::optional<Download> download = downloads_.take(key);
  std::error_code error;
  const std::uintmax_t size =
      download ? std::filesystem::file_size(download->file, error) : std::uintmax_t{0};
  auto file = std::make_shared<std::ifstream>();
  if (download && !error) {
    file->open(download->file, std::ios::binary);
  }
  if (download) {
    // The open file stays readable without its name: nothing is left on the disk from here
    // on, however the download ends.
    remove_download(*download);
  }
  if (!download || error || !*file) {
    return refuse(response, 404, "no such download");
  }
  response.set_header("Content-Disposition", attachment_header(download->name));
  response.set_header("Cache-Control", "no-store");
  response.set_header("X-Content-Type-Options", "nosniff");
  // From the file a piece at a time, however large the export: the host holds one piece.
  response.set_content_provider(
      static_cast<std::size_t>(size), "application/octet-stream",
      [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        std::array<char, kDownloadPieceBytes> piece{};
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
        const std::streamsize got = file->gcount();
        return got > 0 && sink.write(piece.data(), static_cast<std::size_t>(got));
      });
}

void DevServer::serve_asset(const httplib::Request& request, httplib::Response& response) const {
  const std::optional<std::filesystem::path> file = resolve_asset(assets_, request.path);
  std::optional<std::string> content = file ? read_file(*file) : std::nullopt;
  if (!content) {
    return refuse(response, 404, "not found");
  }
  if (file == resolve_asset(assets_, "/")) {
    // The token changes every run, so the page must never come from a cache.
    response.set_header("Cache-Control", "no-store");
    content = with_token_meta(std::move(*content), token_);
  }
  response.set_header("Content-Security-Policy", std::string(web::kContentSecurityPolicy));
  response.set_header("X-Frame-Options", std::string(web::kFrameOptions));
  send_from_buffer(response, std::move(*content), web::content_type_for(file->filename().string()));
}

}  // namespace quorvel::devhost
