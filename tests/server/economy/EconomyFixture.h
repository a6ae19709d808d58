#pragma once
// The economy's handlers against a fresh SQLite file and the small fixture configuration
// (tests/data/economy/economy_small.json), run the way the request pipeline runs them: one
// transaction per command, rolled back when the handler refuses. Every test ends by checking
// that each player's ledger adds up to the balances.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "server/Commands.h"
#include "server/ServerClock.h"
#include "server/SqliteStorage.h"
#include "server/economy/Economy.h"
#include "support/ScratchDir.h"

namespace iq_server {
// Readable errors in failure messages.
inline void PrintTo(ServerError error, std::ostream* os) { *os << to_string(error); }
}  // namespace iq_server

namespace iq_server::test {

// 2026-06-11 10:00:00 in the players' time zone (UTC+8).
constexpr std::int64_t kT0 = 1781143200;
constexpr std::int64_t kDay = 86400;

inline std::string FixturePath() { return std::string(IQ_TEST_DATA_DIR) + "/economy/economy_small.json"; }
inline std::string FixtureText() { return ScratchDir::Read(FixturePath()); }

// What a command answered, after its transaction.
struct Outcome {
  ServerError error = ServerError::None;
  std::string data;
  std::string message;
};

// A request record as the game writes it.
template <class T>
std::string Body(const T& record) {
  return platform::Json::Write(record);
}

class EconomyTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto opened = SqliteStorage::Open(_dir.File("economy.db"), 8);
    ASSERT_TRUE(opened.ok()) << opened.error();
    _storage = std::move(opened.value());
    auto economy = Economy::Parse(FixtureText(), "fixture");
    ASSERT_TRUE(economy.ok()) << economy.error();
    _economy = std::make_unique<Economy>(std::move(economy.value()));
    Reregister();
    _now = kT0;
  }

  void TearDown() override {
    if (!_storage) return;
    for (std::int64_t id : _players) {
      std::optional<Account> a = _storage->FindAccount(id);
      ASSERT_TRUE(a);
      EXPECT_EQ(_storage->LedgerSum(id, Currency::Coin), a->coins) << "coin ledger of player " << id;
      EXPECT_EQ(_storage->LedgerSum(id, Currency::Fen), a->fen) << "fen ledger of player " << id;
      EXPECT_GE(a->coins, 0);
      EXPECT_GE(a->fen, 0);
    }
  }

  // Registers the economy's handlers again (after a payout provider change).
  void Reregister() {
    _table = CommandTable();
    _economy->Register(_table);
  }

  // A new player at `tier`, bound to a WeChat account unless `wechat` is false.
  std::int64_t NewPlayer(int tier = 0, bool wechat = true) {
    std::string hash = platform::Cat("hash-", _players.size() + 1);
    std::optional<Account> a = _storage->CreateAccount(hash, "device", _now);
    EXPECT_TRUE(a);
    if (!a) return 0;
    a->playerLayer = tier;
    std::string nick = platform::Cat("玩家", a->id);
    EXPECT_EQ(_storage->Transact([&](StorageTx& tx) {
      bool ok = tx.SaveProgress(*a);
      if (wechat) ok = ok && tx.BindWeChat(a->id, platform::Cat("wx-", a->id), nick, "http://img/" + nick);
      return ok ? ServerError::None : ServerError::Storage;
    }),
              ServerError::None);
    _players.push_back(a->id);
    return a->id;
  }

  // Runs one command for `player` at the test clock, as the pipeline does.
  Outcome Run(Cmd cmd, std::int64_t player, std::string_view body = "{}") {
    const CommandHandler* handler = _table.Find(cmd);
    EXPECT_NE(handler, nullptr) << to_string(cmd);
    if (!handler) return {ServerError::NotAvailable, {}, {}};
    CommandReply reply;
    std::string dayKey = _clock.DayKey(_now);
    ServerError result = _storage->Transact([&](StorageTx& tx) {
      CommandContext ctx{cmd, player, body, _now, dayKey, tx};
      reply = (*handler)(ctx);
      return reply.error;
    });
    return {result, result == ServerError::None ? reply.data : std::string(), reply.message};
  }

  // Runs a command that must succeed and reads its reply record.
  template <class T>
  T Read(Cmd cmd, std::int64_t player, std::string_view body = "{}") {
    Outcome out = Run(cmd, player, body);
    EXPECT_EQ(out.error, ServerError::None) << to_string(cmd) << ": " << out.message;
    T record{};
    EXPECT_TRUE(platform::Json::Read(out.data, record).ok()) << to_string(cmd) << " replied " << out.data;
    return record;
  }

  Account Player(std::int64_t id) { return _storage->FindAccount(id).value_or(Account{}); }

  // Everything a refusal must leave as it was: balances, ledger rows and withdrawals.
  std::string Snapshot(std::int64_t id) {
    Account a = Player(id);
    std::string out = platform::Cat(a.coins, "/", a.fen, "/", a.level, " ledger:", _storage->Ledger(id, 1000).size());
    _storage->Transact([&](StorageTx& tx) {
      out += platform::Cat(" withdrawals:", tx.Withdrawals(id, 0, 1000).size());
      return ServerError::None;
    });
    return out;
  }

  // Watches `n` rewarded ads, far enough apart to count.
  void WatchAds(std::int64_t player, int n, std::string_view site = "DoubleReward") {
    for (int i = 0; i < n; ++i) {
      _now += 30;
      Outcome out = Run(Cmd::WatchAd, player, platform::Cat(R"({"adid":")", site, R"("})"));
      EXPECT_EQ(out.error, ServerError::None);
    }
  }
  void PassLevels(std::int64_t player, int n) {
    for (int i = 0; i < n; ++i) EXPECT_EQ(Run(Cmd::Upgrade, player, R"({"type":3})").error, ServerError::None);
  }
  void GrantCoins(std::int64_t player, std::int64_t coins) {
    ASSERT_EQ(_storage->Transact([&](StorageTx& tx) {
      return tx.Post(player, Currency::Coin, coins, "grant", "test", _now) ? ServerError::None : ServerError::Storage;
    }),
              ServerError::None);
  }
  void GrantFen(std::int64_t player, std::int64_t fen) {
    ASSERT_EQ(_storage->Transact([&](StorageTx& tx) {
      return tx.Post(player, Currency::Fen, fen, "grant", "test", _now) ? ServerError::None : ServerError::Storage;
    }),
              ServerError::None);
  }
  std::vector<Withdrawal> Withdrawals(std::int64_t player) {
    std::vector<Withdrawal> out;
    _storage->Transact([&](StorageTx& tx) {
      out = tx.Withdrawals(player, 0, 1000);
      return ServerError::None;
    });
    return out;
  }

  ScratchDir _dir;
  std::unique_ptr<SqliteStorage> _storage;
  std::unique_ptr<Economy> _economy;
  CommandTable _table;
  ServerClock _clock;
  std::int64_t _now = kT0;
  std::vector<std::int64_t> _players;
};

}  // namespace iq_server::test
