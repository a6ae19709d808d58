/*
 * Builds the server from its options and owns every piece of it. Create checks the options, loads
 * routes, keys, user secrets and economy rules, and returns an error at the first one that fails.
 * The pieces then move into one Parts object, and the pipeline and HTTP server are built on
 * references into it. Bind settles the port and, if none was configured, the public address; Run,
 * Stop and IsRunning pass straight to the HTTP server.
 */
#include "server/ServerApp.h"

#include <filesystem>
#include <utility>
#include <vector>

#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Log.h"
#include "server/Accounts.h"
#include "server/Commands.h"
#include "server/HttpServer.h"
#include "server/Metrics.h"
#include "server/RequestPipeline.h"
#include "server/RouteTable.h"
#include "server/OpenStorage.h"
#include "server/UserSecrets.h"
#include "server/economy/Economy.h"

namespace iq_server {

// The order of the members matters. They are built from top to bottom, and accounts is given the
// members secrets and keys, so both must stand above it. They are destroyed from bottom to top, so
// http goes before the pipeline it calls, and the pipeline before the storage, routes and commands
// it refers to.
struct ServerApp::Parts {
  Parts(std::unique_ptr<Storage> s, RouteTable r, std::optional<protocol::WrapKeys> k, UserSecrets u,
        const ServerOptions& o)
      : storage(std::move(s)),
        routes(std::move(r)),
        keys(std::move(k)),
        secrets(std::move(u)),
        clock(o.utcOffsetSeconds),
        accounts(secrets, keys, o.publicUrl) {}

  std::unique_ptr<Storage> storage;
  RouteTable routes;
  std::optional<protocol::WrapKeys> keys;
  UserSecrets secrets;
  ServerClock clock;
  Accounts accounts;
  CommandTable commands;
  Metrics metrics;
  std::unique_ptr<RequestPipeline> pipeline;
  std::unique_ptr<HttpServer> http;
};

std::string DefaultRoutesFile() { return std::string(IQ_ASSETS_DIR) + "/Json/TableNetworkRequest.json"; }

std::string DefaultEconomyConfig() { return std::string(IQ_SERVER_CONFIG_DIR) + "/economy.json"; }

platform::Result<std::unique_ptr<ServerApp>> ServerApp::Create(const ServerOptions& options) {
  using platform::Error;
  if (options.dbPath.empty()) return Error{"no database: give --db FILE or --db postgresql://..."};
  // The fallback key path is dbPath + ".key", which makes no sense for a URL.
  if (IsDatabaseUrl(options.dbPath) && options.secretKeyPath.empty())
    return Error{"a PostgreSQL database needs --secret-key FILE (the same file on every server process)"};
  if (options.keysPath.empty() && !options.testMode)
    return Error{"no keys: give --keys FILE (the SDK's key file), or --test-mode for unwrapped test requests"};

  auto routes = RouteTable::Load(options.routesFile.empty() ? DefaultRoutesFile() : options.routesFile);
  if (!routes) return Error{routes.error()};
  std::optional<protocol::WrapKeys> keys;
  if (!options.keysPath.empty()) {
    auto loaded = protocol::WrapKeys::LoadFile(options.keysPath);
    if (!loaded) return Error{loaded.error()};
    keys = std::move(loaded.value());
  }
  const bool shared = IsDatabaseUrl(options.dbPath);
  // A positive option wins. Otherwise a shared database with 16 threads gets 18 connections, and a
  // SQLite file gets 8.
  const int connections = options.connections > 0 ? options.connections : shared ? options.threads + 2 : 8;
  // The accounts in the database hold seeds that only this key turns into their secrets. A SQLite
  // file is in use once it holds data; a PostgreSQL database once it holds a player, and then its
  // key must come from the other servers of the database, never be made anew.
  std::vector<std::string> madeWithKey = {options.dbPath, options.dbPath + "-wal"};
  std::unique_ptr<Storage> sharedStorage;
  // A shared database is opened before the key is read, because only its contents tell whether a
  // new key may still be made.
  if (shared) {
    auto opened = OpenStorage(options.dbPath, connections);
    if (!opened) return Error{opened.error()};
    sharedStorage = std::move(opened.value());
    // A URL is no file to look at. The list stays empty while there are no players, so the first
    // server can create the key.
    madeWithKey.clear();
    if (!sharedStorage->ListAccounts(1).empty()) {
      std::error_code ec;
      // For a missing file file_size returns the largest value, not 0, and sets ec, so both tests
      // are needed: 0 catches the empty file, ec the missing or unreadable one.
      if (std::filesystem::file_size(options.secretKeyPath, ec) == 0 || ec)
        return Error{platform::Cat("the database holds players but the user secret key file '", options.secretKeyPath,
                                   "' is missing or empty: copy it from another server of this database (every "
                                   "player's secret hangs on it)")};
      madeWithKey = {options.secretKeyPath};  // in use: a damaged one stops start instead of being replaced
    }
  }
  auto secrets = UserSecrets::LoadOrCreate(
      options.secretKeyPath.empty() ? options.dbPath + ".key" : options.secretKeyPath, std::move(madeWithKey));
  if (!secrets) return Error{secrets.error()};
  auto economy = Economy::Load(options.configPath.empty() ? DefaultEconomyConfig() : options.configPath);
  if (!economy) return Error{economy.error()};
  // A SQLite file is opened only now, after the key: opening creates and migrates it, and a file
  // that holds data counts as already in use.
  platform::Result<std::unique_ptr<Storage>> storage =
      sharedStorage ? platform::Result<std::unique_ptr<Storage>>(std::move(sharedStorage))
                    : OpenStorage(options.dbPath, connections);
  if (!storage) return Error{storage.error()};

  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<ServerApp> app(new ServerApp());
  app->_options = options;
  app->_parts = std::make_unique<Parts>(std::move(storage.value()), std::move(routes.value()), std::move(keys),
                                        std::move(secrets.value()), options);
  // Parts is at its final address on the heap from here on, so the references taken below stay
  // valid for as long as the app lives.
  Parts& p = *app->_parts;
  p.accounts.Register(p.commands);
  economy->Register(p.commands);
  p.pipeline = std::make_unique<RequestPipeline>(*p.storage, p.routes, p.commands, p.keys, p.secrets, p.clock,
                                                 RequestPipeline::Settings{options.testMode});
  HttpServer::Settings http;
  http.threads = options.threads;
  http.mediaDir = options.mediaDir;
  http.limits = options.limits;
  http.ioThreads = options.ioThreads;
  http.tlsCertFile = options.tlsCertFile;
  http.tlsKeyFile = options.tlsKeyFile;
  p.http = std::make_unique<HttpServer>(*p.pipeline, *p.storage, p.metrics, std::move(http));
  if (options.testMode) platform::Log::Warning("server: test mode is on: unwrapped, unsigned requests are accepted");
  return app;
}

ServerApp::~ServerApp() {
  // _parts is still null if building Parts throws inside Create.
  if (_parts) Stop();
}

platform::Result<int> ServerApp::Bind() {
  auto port = _parts->http->Bind(_options.host, _options.port);
  if (!port) return port;
  _port = port.value();
  if (_options.publicUrl.empty()) {
    const bool ipv6 = _options.host.find(':') != std::string::npos;
    _parts->accounts.SetPublicUrl(platform::Cat(_options.tlsCertFile.empty() ? "http://" : "https://",
                                                ipv6 ? "[" : "", _options.host, ipv6 ? "]" : "", ":", _port));
  }
  return port;
}

bool ServerApp::Run() { return _parts->http->Run(); }

void ServerApp::Stop() { _parts->http->Stop(); }

bool ServerApp::IsRunning() const { return _parts->http->IsRunning(); }

ServerClock& ServerApp::Clock() { return _parts->clock; }

Storage& ServerApp::Store() { return *_parts->storage; }

}  // namespace iq_server
