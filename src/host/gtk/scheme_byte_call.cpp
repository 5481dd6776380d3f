#include "host/gtk/scheme_byte_call.hpp"

#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "lib/memory_release.hpp"
#include "web/byte_calls.hpp"

namespace quorvel {

namespace {

// Bytes asked of the body stream at a time.
constexpr std::size_t kReadChunkBytes = std::size_t{8} << 20;

struct ObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using RequestPtr = std::unique_ptr<WebKitURISchemeRequest, ObjectDeleter>;
using StreamPtr = std::unique_ptr<GInputStream, ObjectDeleter>;

// Error texts may quote the name from the address, which need not be valid UTF-8.
std::string json_text(const nlohmann::json& value) {
  // With -1 the text has no line breaks or indentation. The `replace` handler puts U+FFFD in place
  // of invalid UTF-8, where the default one would throw.
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Runs when the last reference to the GBytes made in finish goes. The size is read first because
// the string is gone after the delete.
void free_answer(gpointer text) {
  auto* answer = static_cast<std::string*>(text);
  const bool large = answer->size() >= kLargeAnswerBytes;
  delete answer;
  // WebKit has taken the text over to the page; the pages a large answer and the records
  // behind it took go back to the system.
  if (large) {
    give_back_freed_memory();
  }
}

// The answer is not copied: the GBytes points into the heap string and frees it through
// free_answer. The stream and the response hold their own references, so those taken here are
// dropped at the end.
void finish(WebKitURISchemeRequest* request, guint status, std::string json) {
  auto* text = new std::string(std::move(json));
  GBytes* bytes = g_bytes_new_with_free_func(text->data(), text->size(), free_answer, text);
  GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
  webkit_uri_scheme_response_set_status(response, status, nullptr);
  webkit_uri_scheme_response_set_content_type(response, web::kJsonMediaType);
  // The page reads the type from the headers, which the content type alone does not fill.
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Type", web::kJsonMediaType);
  webkit_uri_scheme_response_set_http_headers(response, headers);
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(bytes);
}

// The reason is sent as a JSON string, quotes included, so the page can parse an error the same
// way as a result.
void refuse(WebKitURISchemeRequest* request, guint status, const std::string& reason) {
  finish(request, status, json_text(reason));
}

// Hands the body to the bridge and answers the request with the bridge's answer.
void call_with_body(RequestPtr request, const std::string& name, std::string bytes,
                    Bridge& bridge) {
  g_debug("call %s with %zu bytes", name.c_str(), bytes.size());
  // Shared, not unique, so that the lambda can be copied; the request's reference goes with the
  // last copy.
  std::shared_ptr<WebKitURISchemeRequest> pending(request.release(), ObjectDeleter());
  bridge.call_with_bytes(name, std::move(bytes), [pending, name](CallResult result) {
    g_debug("answered %s", name.c_str());
    if (result) {
      finish(pending.get(), 200, std::move(*result));
    } else {
      refuse(pending.get(), 400, result.error().message);
    }
  });
}

// One call's body being read, chunk by chunk, on the main loop.
class BodyRead {
 public:
  // Takes its own reference on `request` but takes over the caller's reference on `body`.
  BodyRead(WebKitURISchemeRequest* request, GInputStream* body, std::string name, Bridge& bridge,
           std::uint64_t max_body_bytes)
      : request_(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))),
        body_(body),
        name_(std::move(name)),
        bridge_(bridge),
        max_body_bytes_(max_body_bytes) {}

  // From here the object has no outside owner: the pending read carries the pointer, and on_read
  // takes it back.
  static void start(std::unique_ptr<BodyRead> read) {
    BodyRead* self = read.release();
    self->read_next();
  }

 private:
  void read_next() {
    // Resizing may move the buffer, so it happens only while no read is pending. With 5 MiB
    // received, the buffer grows to 13 MiB and the read fills it from offset 5 MiB.
    bytes_.resize(received_ + kReadChunkBytes);
    g_input_stream_read_async(body_.get(), bytes_.data() + received_, kReadChunkBytes,
                              G_PRIORITY_DEFAULT, nullptr, on_read, this);
  }

  static void on_read(GObject* /*stream*/, GAsyncResult* result, gpointer data) {
    // Owning the object again means that each return below frees it, unless it is released for
    // another read.
    std::unique_ptr<BodyRead> self(static_cast<BodyRead*>(data));
    GError* error = nullptr;
    const gssize count = g_input_stream_read_finish(self->body_.get(), result, &error);
    if (count < 0) {
      refuse(self->request_.get(), 400,
             std::string("could not read the file's bytes: ") + error->message);
      g_error_free(error);
      return;
    }
    self->received_ += static_cast<std::size_t>(count);
    // Checked after each chunk, so an oversized body is not read to its end: with a limit of 10
    // MiB and full chunks, the second brings 16 MiB and is refused. A body of exactly the limit
    // passes.
    if (self->received_ > self->max_body_bytes_) {
      return refuse(self->request_.get(), 413, web::body_too_large(self->max_body_bytes_));
    }
    // A read may bring less than a full chunk; only a count of zero marks the end of the stream.
    if (count > 0) {
      BodyRead* reading = self.release();
      reading->read_next();
      return;
    }
    // Cuts off the unused room of the last read: a 3 MiB body ends with an 11 MiB buffer, which
    // shrinks back to 3 MiB.
    self->bytes_.resize(self->received_);
    call_with_body(std::move(self->request_), self->name_, std::move(self->bytes_), self->bridge_);
  }

  RequestPtr request_;
  StreamPtr body_;
  std::string name_;
  Bridge& bridge_;
  std::uint64_t max_body_bytes_;
  std::string bytes_;
  std::size_t received_ = 0;
};

}  // namespace

void answer_byte_call(WebKitURISchemeRequest* request, std::string_view escaped_name,
                      Bridge& bridge, std::uint64_t max_body_bytes) {
  // Gives null for a broken escape such as `%zz`; `a%20b` becomes `a b`.
  char* unescaped = g_uri_unescape_segment(escaped_name.data(),
                                           escaped_name.data() + escaped_name.size(), nullptr);
  if (unescaped == nullptr) {
    return refuse(request, 400, "the command's name in the address is not validly escaped");
  }
  std::string name(unescaped);
  g_free(unescaped);
  const char* method = webkit_uri_scheme_request_get_http_method(request);
  if (method == nullptr || std::strcmp(method, "POST") != 0) {
    return refuse(request, 405, "a file's bytes for command `" + name + "` must be sent with POST");
  }
  SoupMessageHeaders* headers = webkit_uri_scheme_request_get_http_headers(request);
  const char* media_type =
      headers == nullptr ? nullptr : soup_message_headers_get_one(headers, "Content-Type");
  // The whole header value is compared, so a type followed by parameters is refused too.
  if (media_type == nullptr || std::strcmp(media_type, web::kBytesMediaType) != 0) {
    return refuse(request, 415, web::bytes_media_type_required(name));
  }
  GInputStream* body = webkit_uri_scheme_request_get_http_body(request);
  if (body == nullptr) {
    // WebKit gives no stream for an empty body.
    return call_with_body(RequestPtr(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request))), name,
                          std::string(), bridge);
  }
  BodyRead::start(
      std::make_unique<BodyRead>(request, body, std::move(name), bridge, max_body_bytes));
}

}  // namespace quorvel
