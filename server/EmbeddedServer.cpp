/*
 * Runs the whole game server inside the game's process and hands back an object that owns it.
 * Start settles the paths, makes the SDK key file if the caller named none, creates and binds the
 * ServerApp, then lets a background thread run it and waits until it reports running. Each failed
 * step comes back as an Error with its message. The destructor ends the thread before the app it
 * runs on goes away.
 */
#include "server/EmbeddedServer.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "server/ServerApp.h"

namespace iq_server {

platform::Result<std::unique_ptr<EmbeddedServer>> EmbeddedServer::Start(const EmbeddedOptions& options,
                                                                        const std::string& database) {
  using platform::Error;
  if (options.dataDir.empty()) return Error{"the embedded server needs the data folder"};
  const std::string serverDir = platform::Paths::Join(options.dataDir, "server");
  std::error_code ec;
  std::filesystem::create_directories(serverDir, ec);
  if (ec) return Error{platform::Cat("folder '", serverDir, "' cannot be made: ", ec.message())};

  ServerOptions server;
  server.dbPath = database.empty() ? platform::Paths::Join(serverDir, "game.db") : database;
  // A database given by the caller gets a key file of its own, so its secrets do not mix with
  // those of the local game.db.
  server.secretKeyPath = platform::Paths::Join(serverDir, database.empty() ? "game.db.key" : "secret.key");
  server.keysPath = options.keysPath.empty() ? platform::Paths::Join(options.dataDir, "sdk_keys.json")
                                             : options.keysPath;
  // The desktop SDK makes the same file when it starts first; whoever is first writes it. Its
  // database was made with it, so a damaged one is not replaced under it.
  if (options.keysPath.empty()) {
    auto keys = protocol::WrapKeys::LoadOrCreateFile(server.keysPath, "desktop", {server.dbPath, server.dbPath + "-wal"});
    if (!keys) return Error{keys.error()};
  }
  server.configPath = options.configPath;
  server.mediaDir = options.mediaDir;
  server.host = "127.0.0.1";
  server.port = options.port;
  server.threads = 4;
  server.connections = 2;

  auto app = ServerApp::Create(server);
  if (!app) return Error{app.error()};
  auto port = app.value()->Bind();
  if (!port) return Error{port.error()};
  std::unique_ptr<EmbeddedServer> embedded(new EmbeddedServer());
  embedded->_app = std::move(app.value());
  embedded->_port = port.value();
  // The thread gets the app's plain address, which stays the same when the unique_ptr holding it
  // is moved out to the caller.
  ServerApp* running = embedded->_app.get();
  embedded->_thread = std::thread([running] { running->Run(); });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!running->IsRunning() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Returning here destroys `embedded`, whose destructor stops the app and joins the thread.
  if (!running->IsRunning()) return Error{"the embedded server did not start"};
  platform::Log::Info(platform::Cat("embedded server on http://127.0.0.1:", embedded->_port));
  return embedded;
}

Storage& EmbeddedServer::Store() { return _app->Store(); }

ServerClock& EmbeddedServer::Clock() { return _app->Clock(); }

EmbeddedServer::~EmbeddedServer() {
  // Stop comes first because join waits for Run to return. A failed Start can get here before the
  // thread exists, hence the joinable check.
  if (_app) _app->Stop();
  if (_thread.joinable()) _thread.join();
}

}  // namespace iq_server
