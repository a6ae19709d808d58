#pragma once
// The server's HTTP/1.1 front, built for the open internet on Boost.Beast and Asio (included by
// HttpFront.cpp alone). A few event-loop threads read and write every connection; a pool of
// workers runs the handler only once a request has arrived whole, so a slow, idle or hostile
// client costs a socket and a small buffer, never a worker.
//
// What it enforces before a handler sees anything:
// - time-outs per phase: the next request on a kept-alive connection (idle), the headers from a
//   request's first byte, the body from the end of the headers, and the reply's write;
// - the number of header lines and their total size (431), the body size for every transfer
//   coding, counted as it arrives and before it is kept (413);
// - strict framing: a Content-Length beside a Transfer-Encoding, two different lengths, a length
//   that is no plain decimal, any coding but `chunked`, or a missing Host is refused with 400 and
//   the connection closed; requests sent back to back on one connection are answered in order;
// - connections in total and per client address (503, then closed);
// - TLS when a certificate and key are given.
// Stop() is graceful: no new connections, idle ones closed, the requests in flight answered.
//
//   HttpFront front([](const HttpRequest& r) { return HttpResponse::Text(200, "ok\n"); }, {});
//   int port = front.Bind("127.0.0.1", 0).value();
//   front.Run();  // until another thread calls front.Stop()

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Result.h"

namespace iq_server {

struct HttpRequest {
  std::string method;  // as sent: "POST"
  std::string target;  // path and query as sent
  int version = 11;    // 10 or 11
  std::vector<std::pair<std::string, std::string>> headers;  // in the order received
  std::string body;
  std::string peer;     // the client's address
  bool secure = false;  // arrived over TLS

  // The value of the first header of that name (any case); "" when absent.
  std::string_view Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
  // The target without its query.
  std::string_view Path() const;
};

struct HttpResponse {
  int status = 200;
  std::string contentType;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;  // beside Content-Type and Content-Length
  std::string file;  // when set, the body is this file, streamed from disk (404 when it cannot be opened)
  bool close = false;  // close the connection after this reply

  static HttpResponse Text(int status, std::string body, std::string contentType = "text/plain; charset=utf-8");
};

struct HttpLimits {
  using Ms = std::chrono::milliseconds;
  Ms idleTimeout{30000};    // for the first byte of the next request (and of the first one)
  Ms headerTimeout{10000};  // from a request's first byte to the end of its headers (and the TLS handshake)
  Ms bodyTimeout{10000};    // from the end of the headers to the body's last byte
  Ms writeTimeout{10000};   // to write one reply
  Ms shutdownGrace{10000};  // how long Stop waits for the requests in flight
  size_t maxHeaderBytes = 16 * 1024;  // request line and header lines together
  size_t maxHeaderCount = 64;         // header lines
  size_t maxBodyBytes = 64 * 1024;    // after removing the chunked coding
  int maxConnections = 10000;
  int maxConnectionsPerAddress = 1024;
};

struct HttpFrontSettings {
  int ioThreads = 2;  // event-loop threads (reading, writing, time-outs)
  int workers = 16;   // threads that run the handler
  HttpLimits limits;
  std::string tlsCertFile;  // PEM certificate chain; with tlsKeyFile, the front speaks only TLS
  std::string tlsKeyFile;   // PEM private key
};

// What the front has seen, for /metrics.
struct HttpFrontStats {
  std::int64_t openConnections = 0;
  std::int64_t acceptedConnections = 0;
  std::int64_t refusedConnections = 0;  // over a connection limit
  std::int64_t timedOut = 0;            // closed by a phase's time-out
  std::int64_t badRequests = 0;         // refused for their framing, headers or size (400, 413, 431)
};

// What the front makes of the bytes a client sent on one connection (ReadRequests).
struct HttpReading {
  std::vector<HttpRequest> requests;  // complete requests, in order
  int refusal = 0;  // the status the next one is refused with (400, 413, 431); 0 when the bytes just end
};

class HttpFront {
public:
  // Reads `bytes` as the front reads a connection that sent them at once, without a network (the
  // parser's fuzzer and tests). Requests after one that closes the connection are not read.
  static HttpReading ReadRequests(std::string_view bytes, const HttpLimits& limits);

  // Runs on a worker thread for every complete request; an exception is answered 500.
  using Handler = std::function<HttpResponse(const HttpRequest&)>;

  HttpFront(Handler handler, HttpFrontSettings settings);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Binds `host`:`port` (port 0: a free one) and loads the TLS files; the port, or why not.
  platform::Result<int> Bind(const std::string& host, int port);
  // Serves until Stop has finished the requests in flight; false when it could not serve.
  bool Run();
  // Begins the graceful stop; Run returns once it is done. Safe from any thread, and before Run.
  void Stop();
  bool IsRunning() const;
  HttpFrontStats Stats() const;

  struct Impl;

private:
  std::shared_ptr<Impl> _impl;
};

}  // namespace iq_server
