#pragma once
// What goes into one HTTP exchange (see HttpClient). Plain data: no curl here.

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  // An upper-case token ("GET", "POST"); anything else is refused as BadRequest.
  std::string method = "GET";
  // http://, https:// or file:// (absolute path, percent-escapes allowed).
  std::string url;
  // Sent in this order. Names and values with control characters are refused as BadRequest.
  std::vector<HttpHeader> headers;
  // Sent as is; an empty body sends no upload (a POST then says Content-Length: 0).
  std::string body;
  // Seconds for the whole exchange, connection included.
  float timeoutSeconds = 5;
  // Longest reply accepted; a longer one ends with TooLarge.
  size_t maxBytes = 16u << 20;
  // Follow up to five redirects, to http or https only.
  bool followRedirects = false;
  // Extra certificate authorities (a PEM file) trusted instead of the system bundle; empty: the
  // system bundle. Validation itself is never switched off.
  std::string caFile;

  // A GET of `url`.
  static HttpRequest Get(std::string url);
  // A POST of `body` to `url`.
  static HttpRequest Post(std::string url, std::string body);
};

}  // namespace platform
