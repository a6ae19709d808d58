#pragma once
// The server inside the game: started on a background thread on loopback so that one command
// plays the whole game offline. Its database and user secret key live in the game's data folder;
// it reads the same key file as the desktop SDK ("sdk_keys.json" there, made when missing).
//
//   auto server = iq_server::EmbeddedServer::Start({.dataDir = Paths::PersistentDataPath()});
//   GL_ServerCommunication::instance().SetServerPort(server.value()->Port());

#include <memory>
#include <string>
#include <thread>

#include "platform/base/Result.h"
#include "server/ServerClock.h"
#include "server/Storage.h"

namespace iq_server {

class ServerApp;

struct EmbeddedOptions {
  std::string dataDir;     // the game's persistent data folder
  std::string keysPath;    // "" for dataDir + "/sdk_keys.json"
  std::string configPath;  // "" for the economy rules shipped with the server
  std::string mediaDir;    // "" for none
  int port = 0;            // 0: a free port
};

class EmbeddedServer {
public:
  // Starts serving and returns once the server accepts connections. `database` is "" for
  // server/game.db in the data folder, or a postgresql:// URL (the tests of the whole chain).
  static platform::Result<std::unique_ptr<EmbeddedServer>> Start(const EmbeddedOptions& options,
                                                                 const std::string& database = {});
  // Stops and waits for the server thread.
  ~EmbeddedServer();

  int Port() const { return _port; }
  // The running server's storage: players, balances and ledgers (tests and tools read it).
  Storage& Store();
  // The clock every command reads (tests fix it).
  ServerClock& Clock();

private:
  EmbeddedServer() = default;
  std::unique_ptr<ServerApp> _app;
  std::thread _thread;
  int _port = 0;
};

}  // namespace iq_server
