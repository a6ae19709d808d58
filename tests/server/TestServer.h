#pragma once
// The real server on 127.0.0.1 and a free port, with a fresh database and key files in a scratch
// folder, serving on its own thread. Its clock is fixed (kNow) so signed headers are reproducible.

#include <memory>
#include <string>
#include <thread>

#include "protocol/wrap/WrapKeys.h"
#include "server/ServerApp.h"
#include "support/ScratchDir.h"

namespace iqtest {

class TestServer {
public:
  static constexpr std::int64_t kNow = 1717200000;  // 2024-06-01 08:00 in China

  struct Config {
    bool testMode = false;
    std::string mediaDir;
  };

  TestServer() : TestServer(Config{}) {}
  explicit TestServer(Config config);
  ~TestServer();

  // Stops serving and starts again on the same files (and a new port).
  void Restart();
  void Stop();

  int Port() const { return _app ? _app->Port() : 0; }
  iq_server::ServerApp& App() { return *_app; }
  iq_server::Storage& Store() { return _app->Store(); }
  const protocol::WrapKeys& Keys() const { return *_keys; }
  const ScratchDir& Dir() const { return _dir; }
  const std::string& DbPath() const { return _options.dbPath; }

private:
  void Start();

  ScratchDir _dir;
  iq_server::ServerOptions _options;
  std::unique_ptr<protocol::WrapKeys> _keys;
  std::unique_ptr<iq_server::ServerApp> _app;
  std::thread _thread;
};

}  // namespace iqtest
