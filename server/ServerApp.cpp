#include "server/ServerApp.h"

#include <utility>

#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Log.h"
#include "server/Accounts.h"
#include "server/Commands.h"
#include "server/HttpServer.h"
#include "server/Metrics.h"
#include "server/RequestPipeline.h"
#include "server/RouteTable.h"
#include "server/SqliteStorage.h"
#include "server/UserSecrets.h"
#include "server/economy/Economy.h"

namespace iq_server {

struct ServerApp::Parts {
  Parts(std::unique_ptr<SqliteStorage> s, RouteTable r, std::optional<protocol::WrapKeys> k, UserSecrets u,
        const ServerOptions& o)
      : storage(std::move(s)),
        routes(std::move(r)),
        keys(std::move(k)),
        secrets(std::move(u)),
        clock(o.utcOffsetSeconds),
        accounts(secrets, keys, o.publicUrl) {}

  std::unique_ptr<SqliteStorage> storage;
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
  if (options.dbPath.empty()) return Error{"no database: give --db FILE"};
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
  // The accounts in the database hold seeds that only this key turns into their secrets.
  auto secrets = UserSecrets::LoadOrCreate(
      options.secretKeyPath.empty() ? options.dbPath + ".key" : options.secretKeyPath,
      {options.dbPath, options.dbPath + "-wal"});
  if (!secrets) return Error{secrets.error()};
  auto economy = Economy::Load(options.configPath.empty() ? DefaultEconomyConfig() : options.configPath);
  if (!economy) return Error{economy.error()};
  auto storage = SqliteStorage::Open(options.dbPath, options.connections);
  if (!storage) return Error{storage.error()};

  std::unique_ptr<ServerApp> app(new ServerApp());
  app->_options = options;
  app->_parts = std::make_unique<Parts>(std::move(storage.value()), std::move(routes.value()), std::move(keys),
                                        std::move(secrets.value()), options);
  Parts& p = *app->_parts;
  p.accounts.Register(p.commands);
  economy->Register(p.commands);
  p.pipeline = std::make_unique<RequestPipeline>(*p.storage, p.routes, p.commands, p.keys, p.secrets, p.clock,
                                                 RequestPipeline::Settings{options.testMode});
  p.http = std::make_unique<HttpServer>(*p.pipeline, *p.storage, p.metrics,
                                        HttpServer::Settings{options.threads, options.mediaDir});
  if (options.testMode) platform::Log::Warning("server: test mode is on: unwrapped, unsigned requests are accepted");
  return app;
}

ServerApp::~ServerApp() {
  if (_parts) Stop();
}

platform::Result<int> ServerApp::Bind() {
  auto port = _parts->http->Bind(_options.host, _options.port);
  if (!port) return port;
  _port = port.value();
  if (_options.publicUrl.empty()) _parts->accounts.SetPublicUrl(platform::Cat("http://", _options.host, ":", _port));
  return port;
}

bool ServerApp::Run() { return _parts->http->Run(); }

void ServerApp::Stop() { _parts->http->Stop(); }

bool ServerApp::IsRunning() const { return _parts->http->IsRunning(); }

ServerClock& ServerApp::Clock() { return _parts->clock; }

Storage& ServerApp::Store() { return *_parts->storage; }

}  // namespace iq_server
