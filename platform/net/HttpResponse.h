#pragma once
// What comes out of one HTTP exchange (see HttpClient). Plain data: no curl here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpError.h"

namespace platform {

struct HttpResponse {
  HttpError error = HttpError::None;
  // What the HTTP library said went wrong; empty when nothing did.
  std::string errorText;
  // The HTTP status; 0 when no reply arrived. A file:// URL that was read reports 200.
  int status = 0;
  // The reply as received: text or bytes alike.
  std::string body;
  // The Content-Type of the reply; empty when there was none.
  std::string contentType;

  // True when a reply with a 2xx status arrived.
  bool Ok() const { return error == HttpError::None; }
  // True when no reply arrived at all (every error but Status).
  bool IsNetworkError() const { return error != HttpError::None && error != HttpError::Status; }
  // The reply body as text.
  std::string_view Text() const { return body; }
  // The reply body as bytes (a copy).
  std::vector<std::uint8_t> Bytes() const { return {body.begin(), body.end()}; }
};

}  // namespace platform
