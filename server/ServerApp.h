#pragma once
// The whole server put together from its settings: storage, routes, keys, the command handlers,
// the request pipeline and the HTTP face. The program, the embedded server and the tests start
// it the same way.
//
//   auto app = ServerApp::Create(options);      // opens and migrates the database, reads the keys
//   int port = app.value()->Bind().value();     // port 0 in the options picks a free one
//   app.value()->Run();                         // serves until Stop()

#include <memory>
#include <optional>
#include <string>

#include "platform/base/Result.h"
#include "server/HttpFront.h"
#include "server/ServerClock.h"
#include "server/Storage.h"

namespace iq_server {

struct ServerOptions {
  std::string dbPath;          // the SQLite database file (created when missing), or a postgresql:// URL
  std::string configPath;      // the economy rules; "" for the ones shipped (server/config/economy.json)
  std::string host = "127.0.0.1";
  int port = 0;                // 0: a free port
  std::string keysPath;        // the wrapping keys shared with the SDK (sdk_keys.json)
  std::string secretKeyPath;   // the server's own key for user secrets; "" for dbPath + ".key" (SQLite only)
  std::string mediaDir;        // level pictures and voice-overs, served at /media/
  std::string routesFile;      // the game's network request table; "" for the one in the assets
  std::string publicUrl;       // how players reach us; "" for http://host:port
  bool testMode = false;       // accept the client's unwrapped test requests
  int threads = 16;            // workers that run requests once they have arrived whole
  int ioThreads = 2;           // event-loop threads of the HTTP front
  int connections = 0;         // database connections; 0: 8 SQLite readers, or threads + 2 for PostgreSQL
  HttpLimits limits;           // time-outs, header, body and connection limits
  std::string tlsCertFile;     // with tlsKeyFile: serve HTTPS only
  std::string tlsKeyFile;
  int utcOffsetSeconds = ServerClock::kDefaultUtcOffsetSeconds;
};

class ServerApp {
public:
  static platform::Result<std::unique_ptr<ServerApp>> Create(const ServerOptions& options);
  ~ServerApp();

  // Binds the listening socket; the port.
  platform::Result<int> Bind();
  // Serves until Stop (blocks the calling thread).
  bool Run();
  void Stop();
  bool IsRunning() const;
  int Port() const { return _port; }

  // The clock every command reads (tests set it).
  ServerClock& Clock();
  Storage& Store();

private:
  ServerApp() = default;
  struct Parts;
  std::unique_ptr<Parts> _parts;
  ServerOptions _options;
  int _port = 0;
};

// The network request table shipped with the game's content.
std::string DefaultRoutesFile();
// The economy rules shipped with the server (server/config/economy.json of the source tree).
std::string DefaultEconomyConfig();

}  // namespace iq_server
