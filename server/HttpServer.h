#pragma once
// The server's routes on its HTTP front (HttpFront). Every route is chosen in one place, Route():
// /healthz, /metrics, the players' head images, the invitation page, the static media folder,
// and everything else as a game command through the request pipeline (which answers an unknown
// path 404 and another method 405, both as envelopes). Each command writes one log line without
// secrets and is counted in the metrics.

#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "server/HttpFront.h"
#include "server/Metrics.h"
#include "server/RequestPipeline.h"
#include "server/Storage.h"

namespace iq_server {

class HttpServer {
public:
  struct Settings {
    int threads = 16;      // workers that run requests once they have arrived whole
    std::string mediaDir;  // served at /media/ ("" for none)
    HttpLimits limits;     // time-outs, header, body and connection limits
    int ioThreads = 2;     // event-loop threads
    std::string tlsCertFile;  // with tlsKeyFile: serve HTTPS only
    std::string tlsKeyFile;
  };

  HttpServer(RequestPipeline& pipeline, Storage& storage, Metrics& metrics, Settings settings);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds `host`:`port` (port 0: a free one); the port bound, or why it cannot be.
  platform::Result<int> Bind(const std::string& host, int port);
  // Serves until Stop has answered the requests in flight; false when it could not serve.
  bool Run();
  // Begins the graceful stop; Run returns once it is done. Safe from any thread.
  void Stop();
  bool IsRunning() const;

private:
  HttpResponse Route(const HttpRequest& request);
  HttpResponse Command(const HttpRequest& request);
  HttpResponse Media(const HttpRequest& request) const;
  std::string MetricsText() const;

  RequestPipeline& _pipeline;
  Storage& _storage;
  Metrics& _metrics;
  Settings _settings;
  std::unique_ptr<HttpFront> _front;
};

}  // namespace iq_server
