#include "host/gtk/app_scheme.hpp"

#include <string>
#include <string_view>

#include "host/gtk/scheme_byte_call.hpp"
#include "web/content_policy.hpp"

namespace quorvel {

namespace {

void finish_with_error(WebKitURISchemeRequest* request, GError* error) {
  webkit_uri_scheme_request_finish_error(request, error);
  g_error_free(error);
}

// The response takes ownership of the headers.
SoupMessageHeaders* policy_headers() {
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  soup_message_headers_append(headers, "Content-Security-Policy",
                              std::string(web::kContentSecurityPolicy).c_str());
  soup_message_headers_append(headers, "X-Frame-Options", std::string(web::kFrameOptions).c_str());
  return headers;
}

struct SchemeRoutes {
  const AssetTable& assets;
  Bridge& bridge;
  std::uint64_t max_body_bytes;
};

void serve_asset(WebKitURISchemeRequest* request, const AssetTable& assets) {
  const char* path = webkit_uri_scheme_request_get_path(request);
  const Asset* asset = path == nullptr ? nullptr : assets.find(path);
  if (asset == nullptr) {
    finish_with_error(request,
                      g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not part of the interface: %s",
                                  webkit_uri_scheme_request_get_uri(request)));
    return;
  }
  GError* error = nullptr;
  GBytes* content = assets.content(*asset, &error);
  if (content == nullptr) {
    finish_with_error(request, error);
    return;
  }
  GInputStream* stream = g_memory_input_stream_new_from_bytes(content);
  WebKitURISchemeResponse* response =
      webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(content)));
  webkit_uri_scheme_response_set_content_type(response, asset->mime_type.c_str());
  webkit_uri_scheme_response_set_http_headers(response, policy_headers());
  webkit_uri_scheme_request_finish_with_response(request, response);
  g_object_unref(response);
  g_object_unref(stream);
  g_bytes_unref(content);
}

// Only the app's own page reaches this scheme: the web view never leaves it (the navigation
// guard refuses every other address and every new window), and no page of another scheme
// is ever loaded that could send a request here. So a byte call needs no token, unlike the
// dev host's, which any program on the machine can reach.
void serve(WebKitURISchemeRequest* request, gpointer data) {
  const auto& routes = *static_cast<const SchemeRoutes*>(data);
  const char* path = webkit_uri_scheme_request_get_path(request);
  const std::string_view route = path == nullptr ? std::string_view() : path;
  if (route.starts_with(web::kByteCallPath)) {
    answer_byte_call(request, route.substr(web::kByteCallPath.size()), routes.bridge,
                     routes.max_body_bytes);
    return;
  }
  serve_asset(request, routes.assets);
}

}  // namespace

void register_app_scheme(WebKitWebContext* context, const AssetTable& assets, Bridge& bridge,
                         std::uint64_t max_body_bytes) {
  webkit_web_context_register_uri_scheme(
      context, kAppScheme, serve, new SchemeRoutes{assets, bridge, max_body_bytes},
      [](gpointer routes) { delete static_cast<SchemeRoutes*>(routes); });
  // Secure and CORS-enabled so the page's module script and style sheet load like
  // same-origin files from a web server.
  WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
  webkit_security_manager_register_uri_scheme_as_secure(security, kAppScheme);
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kAppScheme);
}

}  // namespace quorvel
