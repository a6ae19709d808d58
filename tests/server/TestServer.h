#pragma once
// The real server on 127.0.0.1 and a free port, with a fresh database and key files in a scratch
// folder, serving on its own thread. Its clock is fixed (kNow) so signed headers are reproducible.
// The database is a SQLite file, or a fresh PostgreSQL schema when the test program runs on
// PostgreSQL (support/TestDatabase.h); without a PostgreSQL server such a test skips.

#include <memory>
#include <string>
#include <thread>

#include "protocol/wrap/WrapKeys.h"
#include "server/ServerApp.h"
#include "support/ScratchDir.h"
#include "support/TestDatabase.h"

namespace iqtest {

class TestServer {
public:
  static constexpr std::int64_t kNow = 1717200000;  // 2024-06-01 08:00 in China

  struct Config {
    bool testMode = false;
    std::string mediaDir;
    iq_server::HttpLimits limits = {};
    std::string tlsCertFile = {};
    std::string tlsKeyFile = {};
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
  bool OnPostgres() const { return _schema != nullptr; }

private:
  void Start();

  ScratchDir _dir;
  std::unique_ptr<PostgresSchema> _schema;
  iq_server::ServerOptions _options;
  std::unique_ptr<protocol::WrapKeys> _keys;
  std::unique_ptr<iq_server::ServerApp> _app;
  std::thread _thread;
};

}  // namespace iqtest
