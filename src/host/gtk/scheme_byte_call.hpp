#pragma once

#include <webkit/webkit.h>

#include <cstdint>
#include <string_view>

#include "bridge/bridge.hpp"

namespace quorvel {

// Answers a request for <app scheme>/invoke-bytes/<name> the way the dev host answers
// POST /invoke-bytes/<name>: the body, of type application/octet-stream and at most
// `max_body_bytes` long, goes to `bridge` as the call's bytes, and the answer is JSON text,
// 200 with the result or an error status with the error as a JSON string. `escaped_name` is
// the rest of the request's path. The body is read asynchronously and the call runs on the
// bridge's terms (a workbook is read off the main thread), so the window never waits for it.
// `bridge` must outlive the request. The page must send the bytes themselves (an ArrayBuffer
// or a typed array): WebKitGTK 2.50 crashes inside webkit_uri_scheme_request_get_http_body
// on a body made of a Blob, and gives no way to tell one apart beforehand.
void answer_byte_call(WebKitURISchemeRequest* request, std::string_view escaped_name,
                      Bridge& bridge, std::uint64_t max_body_bytes);

}  // namespace quorvel
