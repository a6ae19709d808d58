// What only the PostgreSQL backend has to get right: several processes opening and migrating one
// database at once, transactions of different processes that deadlock, a schema from a newer
// server, and a database that cannot be reached. The behaviour both backends share is in
// StorageTest.cpp.

#include "server/PostgresStorage.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "support/TestDatabase.h"

namespace iq_server {
namespace {

constexpr std::int64_t kNow = 1717200000;

class PostgresStorageTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!_schema.ok()) GTEST_SKIP() << _schema.Why();
  }
  std::unique_ptr<PostgresStorage> Open(int connections = 4) {
    auto opened = PostgresStorage::Open(_schema.Url(), connections);
    EXPECT_TRUE(opened.ok()) << opened.error();
    return opened.ok() ? std::move(opened.value()) : nullptr;
  }

  iqtest::PostgresSchema _schema;
};

TEST_F(PostgresStorageTest, ServersStartingTogetherMigrateTheDatabaseOnce) {
  std::vector<std::unique_ptr<PostgresStorage>> opened(4);
  std::vector<std::thread> threads;
  for (auto& s : opened) threads.emplace_back([&] { s = Open(1); });
  for (auto& t : threads) t.join();
  for (auto& s : opened) {
    ASSERT_TRUE(s);
    EXPECT_EQ(s->SchemaVersion(), 1);
  }
  // Each sees the players of the others.
  auto a = opened[0]->CreateAccount("hash-a", "device-1", kNow);
  ASSERT_TRUE(a);
  EXPECT_EQ(opened[3]->FindAccountByHash("hash-a")->id, a->id);
}

TEST_F(PostgresStorageTest, TransactionsOfTwoProcessesThatDeadlockAreRunAgainAndBothCommit) {
  auto one = Open(1);
  auto two = Open(1);
  ASSERT_TRUE(one && two);
  const std::int64_t a = one->CreateAccount("a", "d", kNow)->id;
  const std::int64_t b = one->CreateAccount("b", "d", kNow)->id;
  // Each holds one player and then wants the other's, the first time round.
  std::atomic<int> holding{0};
  auto crossing = [&](PostgresStorage& s, std::int64_t mine, std::int64_t theirs) {
    int attempt = 0;
    return s.Transact([&](StorageTx& tx) {
      ++attempt;
      if (!tx.LockAccount(mine)) return ServerError::Storage;
      if (attempt == 1) {
        ++holding;
        for (int i = 0; i < 5000 && holding < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      if (!tx.LoadAccount(theirs)) return ServerError::Storage;
      return tx.Post(theirs, Currency::Coin, 1, "cross", "", kNow) ? ServerError::None : ServerError::Storage;
    });
  };
  ServerError first = ServerError::Internal, second = ServerError::Internal;
  {
    std::thread t1([&] { first = crossing(*one, a, b); });
    std::thread t2([&] { second = crossing(*two, b, a); });
    t1.join();
    t2.join();
  }
  EXPECT_EQ(first, ServerError::None);
  EXPECT_EQ(second, ServerError::None);
  EXPECT_EQ(one->Retries() + two->Retries(), 1);
  EXPECT_EQ(one->FindAccount(a)->coins, 1);
  EXPECT_EQ(one->FindAccount(b)->coins, 1);
  EXPECT_EQ(one->LedgerSum(a, Currency::Coin), 1);
}

TEST_F(PostgresStorageTest, RefusesADatabaseFromANewerServer) {
  {
    auto s = Open(1);
    ASSERT_TRUE(s);
  }
  PGconn* conn = PQconnectdb(_schema.Url().c_str());
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK);
  PQclear(PQexec(conn, "UPDATE iq_schema SET version = 99"));
  PQfinish(conn);
  auto again = PostgresStorage::Open(_schema.Url(), 1);
  ASSERT_FALSE(again.ok());
  EXPECT_NE(again.error().find("newer than this server"), std::string::npos) << again.error();
}

TEST_F(PostgresStorageTest, AFailedStatementIsLoggedWithoutTheRowItQuotes) {
  auto s = Open(1);
  ASSERT_TRUE(s);
  const std::int64_t id = s->CreateAccount("hash", "device", kNow)->id;
  platform::Log::Capture log;
  Withdrawal w;
  w.accountId = id;
  w.slot = "20240601#1";
  w.adKey = "ad-key-that-must-not-show";
  w.money = -1;  // breaks a CHECK: PostgreSQL's detail line would quote the whole row
  EXPECT_EQ(s->Transact([&](StorageTx& tx) {
    tx.InsertWithdrawal(w);
    return ServerError::None;
  }),
            ServerError::Storage);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "23514")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("ad-key-that-must-not-show"), std::string::npos) << line.text;
}

TEST(PostgresStorageOpenTest, ADatabaseThatCannotBeReachedIsAClearErrorWithoutThePassword) {
  // Port 1 on loopback: nothing listens there.
  auto s = PostgresStorage::Open("postgresql://iq:s3cret-word@127.0.0.1:1/iq?connect_timeout=2", 1);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("cannot be reached"), std::string::npos) << s.error();
  EXPECT_EQ(s.error().find("s3cret-word"), std::string::npos) << s.error();
}

}  // namespace
}  // namespace iq_server
