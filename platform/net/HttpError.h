#pragma once
// Why an HTTP exchange did not give a usable reply (see HttpClient).

namespace platform {

// `Status` is the only one with a server reply behind it (a status outside 200..299, body kept);
// the others are transport failures.
enum class HttpError {
  None,
  Timeout,     // the whole exchange took longer than the request's time-out
  Refused,     // nothing accepted the connection
  Dns,         // the host name did not resolve
  Tls,         // the handshake failed or the certificate did not validate
  Network,     // the connection broke while sending or receiving
  TooLarge,    // the reply was longer than the request's byte limit
  BadUrl,      // not an http, https or file URL we can use
  BadRequest,  // a method or header that cannot be sent (control characters, empty name)
  File,        // a file:// URL that could not be read
  Status,      // the server answered with a status outside 200..299
  Internal,    // the HTTP library could not set the exchange up
};

// Lower-case name of the error ("timeout", "refused", "tls", ...).
const char* to_string(HttpError error);

}  // namespace platform
