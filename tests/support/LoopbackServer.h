#pragma once
// A real HTTP (or HTTPS) server on 127.0.0.1 and a free port, for tests of code that talks to a
// server. Its handler runs on the server's threads; what it received is recorded for the test.
// cpp-httplib stays inside LoopbackServer.cpp.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iqtest {

struct ServedRequest {
  std::string method;
  std::string path;  // with the query, as sent
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;

  // The first header of that name (any case); empty when absent.
  std::string Header(std::string_view name) const;
  bool HasHeader(std::string_view name) const;
};

struct ServedReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  std::vector<std::pair<std::string, std::string>> headers;
  // Answer nothing until the server stops (time-out tests).
  bool hang = false;

  // A JSON reply.
  static ServedReply Json(std::string body, int status = 200) {
    ServedReply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  // A reply of any content type.
  static ServedReply Of(int status, std::string body, std::string contentType) {
    ServedReply r = Json(std::move(body), status);
    r.contentType = std::move(contentType);
    return r;
  }
  // No reply until the server stops.
  static ServedReply Hang() {
    ServedReply r;
    r.hang = true;
    return r;
  }
};

class LoopbackServer {
public:
  using Handler = std::function<ServedReply(const ServedRequest&)>;
  struct Tls {
    std::string certFile;
    std::string keyFile;
  };

  // Plain HTTP on a free port; the handler answers 404 until SetHandler.
  LoopbackServer();
  // HTTPS with this certificate and key (PEM files).
  explicit LoopbackServer(const Tls& tls);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int Port() const;
  // "127.0.0.1:<port>".
  std::string Address() const;
  // "http://127.0.0.1:<port>" + path (https for a TLS server).
  std::string Url(std::string_view path) const;

  // Replaces the handler (thread-safe).
  void SetHandler(Handler handler);
  // Every request received so far, in arrival order (a copy).
  std::vector<ServedRequest> Received() const;
  size_t ReceivedCount() const;
  // Releases hanging replies and stops; the destructor does it too.
  void Stop();

private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

// A loopback port that nothing listens on (bound, then closed again).
int UnusedLoopbackPort();

}  // namespace iqtest
