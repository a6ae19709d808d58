#pragma once
// The HTTP face of the server, on cpp-httplib (included by HttpServer.cpp alone). Every route is
// registered in Register(): the game's commands (through the request pipeline), /healthz,
// /metrics, the players' head images, the invitation page and the static media folder.
// Each request writes one log line without secrets and is counted in the metrics.

#include <memory>
#include <string>

#include "platform/base/Result.h"
#include "server/Metrics.h"
#include "server/RequestPipeline.h"
#include "server/Storage.h"

namespace iq_server {

class HttpServer {
public:
  struct Settings {
    int threads = 16;                 // worker threads (each keeps one connection at a time)
    std::string mediaDir;             // served at /media/ ("" for none)
    size_t maxBodyBytes = 64 * 1024;  // larger bodies are refused with 413
  };

  HttpServer(RequestPipeline& pipeline, Storage& storage, Metrics& metrics, Settings settings);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds `host`:`port` (port 0: a free one); the port bound, or why it cannot be.
  platform::Result<int> Bind(const std::string& host, int port);
  // Serves until Stop; false when it could not serve.
  bool Run();
  // Stops serving; Run returns. Safe from any thread.
  void Stop();
  bool IsRunning() const;

private:
  struct Impl;
  void Register();
  std::unique_ptr<Impl> _impl;
};

}  // namespace iq_server
