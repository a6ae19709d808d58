// The server's request path fed arbitrary client bytes: route, Authorization header, wrapped or
// test-mode body, then every command handler (accounts and economy) reading whatever record
// arrives, against a real database. Nothing may crash, hang or leak, and no balance may go below
// zero. The input is one byte choosing the command and the mode, then the header and the body
// split at the first line feed; "$SECRET" in a test-mode body stands for a real player's secret,
// so the handlers that need a player are reached too.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "protocol/wrap/Crypto.h"
#include "protocol/wrap/WrapKeys.h"
#include "platform/base/Log.h"
#include "server/Accounts.h"
#include "server/Commands.h"
#include "server/RequestPipeline.h"
#include "server/RouteTable.h"
#include "server/ServerApp.h"
#include "server/ServerClock.h"
#include "server/SqliteStorage.h"
#include "server/UserSecrets.h"
#include "server/economy/Economy.h"

namespace {

using namespace iq_server;

struct World {
  std::string dir;
  std::unique_ptr<SqliteStorage> storage;
  RouteTable routes;
  std::optional<UserSecrets> secrets;
  std::optional<protocol::WrapKeys> keys;
  std::unique_ptr<Accounts> accounts;
  CommandTable commands;
  ServerClock clock;
  std::unique_ptr<RequestPipeline> pipeline;
  std::string secret;  // of a player with money, WeChat and progress
  std::int64_t player = 0;
};

World& TheWorld() {
  static World* world = [] {
    auto* w = new World();
    char pattern[] = "/tmp/iq-fuzz-request-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    w->dir = pattern;
    w->storage = std::move(SqliteStorage::Open(w->dir + "/game.db", 1).value());
    w->routes = std::move(RouteTable::Load(DefaultRoutesFile()).value());
    w->secrets.emplace(UserSecrets::FromKey(std::string(32, 's')).value());
    std::string master(32, '\0');
    protocol::Crypto::RandomBytes(reinterpret_cast<std::uint8_t*>(master.data()), master.size());
    w->keys.emplace(protocol::WrapKeys::FromMaster("fuzz", master).value());
    w->accounts = std::make_unique<Accounts>(*w->secrets, w->keys, "http://127.0.0.1:1");
    w->accounts->Register(w->commands);
    Economy::Load(DefaultEconomyConfig()).value().Register(w->commands);
    w->clock.Set(1717200000);
    w->pipeline = std::make_unique<RequestPipeline>(*w->storage, w->routes, w->commands, w->keys, *w->secrets,
                                                    w->clock, RequestPipeline::Settings{true});
    // One player the inputs can act for.
    OutgoingReply login = w->pipeline->Handle({"POST", w->routes.Of(Cmd::LoginGuest)->path, "", true, "{}"});
    const size_t at = login.body.find("\"usersecret\":\"");
    if (at == std::string::npos) std::abort();
    w->secret = login.body.substr(at + 14, login.body.find('"', at + 14) - at - 14);
    w->player = w->storage->FindAccountByHash(UserSecrets::Hash(w->secret))->id;
    w->storage->Transact([&](StorageTx& tx) {
      tx.Post(w->player, Currency::Fen, 100000, "fuzz", "", 1717200000);
      tx.Post(w->player, Currency::Coin, 1000000, "fuzz", "", 1717200000);
      tx.BindWeChat(w->player, "o-fuzz", "fuzz", "");
      return ServerError::None;
    });
    return w;
  }();
  return *world;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::Log::SetMinLevel(platform::LogLevel::Error);
  TheWorld();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 1) return 0;
  World& w = TheWorld();
  platform::Log::Capture quiet;  // storage and refusal lines are expected
  const std::uint8_t selector = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t newline = rest.find('\n');
  std::string header(rest.substr(0, newline == std::string_view::npos ? 0 : newline));
  std::string body(newline == std::string_view::npos ? rest : rest.substr(newline + 1));
  const auto& all = w.routes.All();
  const Route& route = all[(selector & 0x7f) % all.size()];
  const bool isTest = (selector & 0x80) != 0;
  if (isTest) ReplaceAll(body, "$SECRET", w.secret);
  // Now and then a day passes, so daily limits roll over too.
  if (selector == 0xff) w.clock.Advance(86400);

  IncomingRequest request{"POST", route.path, header, isTest, body};
  OutgoingReply reply = w.pipeline->Handle(request);
  if (reply.status == 200 && reply.body.empty()) std::abort();
  auto account = w.storage->FindAccount(w.player);
  if (!account || account->coins < 0 || account->fen < 0) std::abort();
  return 0;
}
