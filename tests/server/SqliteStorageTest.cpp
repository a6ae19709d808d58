/*
 * Runs the SQLite storage on a real file in a scratch folder and checks its journal mode, its
 * foreign keys, its errors on opening and the way it groups commits. The fixture opens the storage
 * and makes accounts; the tests then write through Transact, where the callback's result decides
 * whether its writes are kept. Two tests also open the same file with the sqlite3 library itself,
 * to look at or change settings from outside. The group commit test first fills the queue while
 * one transaction holds the writer, then counts the committed groups.
 */
#include "server/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "support/ScratchDir.h"

namespace iq_server {
namespace {

// A fixed time instead of the clock, so runs are repeatable. It must not be 0, because a counter
// whose time is 0 counts as never written.
constexpr std::int64_t kNow = 1717200000;

class SqliteStorageTest : public ::testing::Test {
protected:
  // Every call in a test opens the same file, so a second one finds what the first left. A failure
  // is reported and gives null, which the caller must check before use.
  std::unique_ptr<SqliteStorage> Open(int connections = 4) {
    auto opened = SqliteStorage::Open(_dir.File("game.db"), connections);
    EXPECT_TRUE(opened.ok()) << opened.error();
    return opened.ok() ? std::move(opened.value()) : nullptr;
  }
  Account NewAccount(SqliteStorage& s, std::string_view hash) {
    auto a = s.CreateAccount(hash, "device-1", kNow);
    EXPECT_TRUE(a.has_value());
    return a.value_or(Account{});
  }
  // Runs `body` in a transaction and returns what it returned.
  static ServerError Tx(Storage& s, const std::function<ServerError(StorageTx&)>& body) { return s.Transact(body); }

  // A member of the fixture, so the folder outlives the storages that the tests hold as local
  // variables.
  ScratchDir _dir;
};

TEST_F(SqliteStorageTest, UsesAWriteAheadLogAndForeignKeys) {
  auto s = Open();
  ASSERT_TRUE(s);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(_dir.File("game.db").c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  // The journal mode is kept in the file, so this separate connection can see it. Foreign key
  // checking is set per connection and would not show here, hence the write through the storage
  // below.
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  // A counter of no account breaks the foreign key: the transaction fails and keeps nothing.
  platform::Log::Capture quiet;
  // The callback ignores what SetCounter returns and reports None, yet the result is Storage: one
  // failed statement is enough to fail the whole transaction.
  EXPECT_EQ(Tx(*s, [](StorageTx& tx) {
              tx.SetCounter(999, "videos", "20240601", 1, kNow);
              return ServerError::None;
            }),
            ServerError::Storage);
}

TEST_F(SqliteStorageTest, RefusesADatabaseFromANewerServer) {
  {
    // The first opening creates the database, and the block closes it before its version is
    // changed from outside.
    auto s = Open();
    ASSERT_TRUE(s);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(_dir.File("game.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 99", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  auto again = SqliteStorage::Open(_dir.File("game.db"));
  ASSERT_FALSE(again.ok());
  EXPECT_NE(again.error().find("newer than this server"), std::string::npos) << again.error();
}

TEST_F(SqliteStorageTest, AFolderThatIsNotThereIsAClearError) {
  // SQLite can create a missing file but not a missing folder.
  auto s = SqliteStorage::Open(_dir.File("missing/game.db"));
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("cannot be opened"), std::string::npos) << s.error();
}

// [SECTION] Group commit

TEST_F(SqliteStorageTest, TransactionsWaitingTogetherCommitAsOneGroupYetEachAllOrNothing) {
  auto s = Open();
  ASSERT_TRUE(s);
  const std::int64_t id = NewAccount(*s, "h").id;
  constexpr int kWaiting = 24;
  // Making the account may have committed a group already, so only the difference counts.
  const std::int64_t groupsBefore = s->CommittedGroups();
  // The first transaction holds the writer until all the others wait in its queue.
  std::atomic<bool> holding{false};
  std::thread first([&] {
    Tx(*s, [&](StorageTx& tx) {
      // The other threads start only after this is set; otherwise one of them could reach the
      // writer first and end up in a group of its own.
      holding = true;
      // Gives up after about five seconds, so a queue that never fills leads to a failed check and
      // not to a hanging test.
      for (int i = 0; i < 5000 && s->QueuedTransactions() < kWaiting; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return tx.Post(id, Currency::Coin, 1, "first", "", kNow) ? ServerError::None : ServerError::Storage;
    });
  });
  while (!holding) std::this_thread::yield();
  // Of the waiting ones, some refuse, some fail a statement, one throws; each after writing.
  enum class Ends { Commits, Refuses, FailsAStatement, Throws };
  // The first match wins. Of 0 to 23, number 7 throws, the eight multiples of 3 refuse, 1, 11 and
  // 16 fail a statement (6 and 21 have already refused), and the other twelve commit.
  auto endOf = [](int i) {
    if (i == 7) return Ends::Throws;
    if (i % 3 == 0) return Ends::Refuses;
    if (i % 5 == 1) return Ends::FailsAStatement;
    return Ends::Commits;
  };
  std::vector<ServerError> results(kWaiting, ServerError::Internal);
  std::atomic<int> thrown{0};
  std::vector<std::thread> waiting;
  platform::Log::Capture quiet;  // the failed statements
  for (int i = 0; i < kWaiting; ++i) {
    waiting.emplace_back([&, i] {
      try {
        results[static_cast<size_t>(i)] = Tx(*s, [&](StorageTx& tx) -> ServerError {
          // Both writes come before the outcome is chosen, so every transaction that ends badly
          // has something to undo in the middle of the group.
          tx.Post(id, Currency::Coin, 10, "waiting", std::to_string(i), kNow);
          tx.SetCounter(id, "n", std::to_string(i), i, kNow);
          switch (endOf(i)) {
            case Ends::Refuses: return ServerError::Declined;
            case Ends::FailsAStatement: tx.SetCounter(999, "no such account", "", 1, kNow); return ServerError::None;
            case Ends::Throws: throw std::runtime_error("boom");
            case Ends::Commits: break;
          }
          return ServerError::None;
        });
      } catch (const std::runtime_error&) {
        // The exception has to come out of the Transact call that threw it, and must not reach the
        // others in its group.
        ++thrown;
      }
    });
  }
  first.join();
  for (auto& t : waiting) t.join();

  EXPECT_EQ(s->CommittedGroups() - groupsBefore, 2);  // the first alone, then all that waited
  int committed = 0;
  for (int i = 0; i < kWaiting; ++i) {
    const ServerError expected = endOf(i) == Ends::Refuses          ? ServerError::Declined
                                 : endOf(i) == Ends::FailsAStatement ? ServerError::Storage
                                 : endOf(i) == Ends::Throws          ? ServerError::Internal
                                                                     : ServerError::None;
    if (endOf(i) != Ends::Throws) {
      EXPECT_EQ(results[static_cast<size_t>(i)], expected) << i;
    }
    if (expected == ServerError::None) ++committed;
    Tx(*s, [&](StorageTx& tx) {
      // The time tells whether the counter exists, as its value could itself be 0. These reads are
      // transactions too, so the groups were counted before them.
      EXPECT_EQ(tx.GetCounter(id, "n", std::to_string(i)).at != 0, expected == ServerError::None) << i;
      return ServerError::None;
    });
  }
  EXPECT_EQ(thrown.load(), 1);
  // Twelve commits of 10 coins and the first transaction's 1 make 121.
  EXPECT_EQ(s->FindAccount(id)->coins, 1 + 10 * committed);
  EXPECT_EQ(s->LedgerSum(id, Currency::Coin), 1 + 10 * committed);
}

TEST_F(SqliteStorageTest, ATransactionOpenedInsideAnotherIsRefusedInsteadOfWaitingForever) {
  auto s = Open();
  ASSERT_TRUE(s);
  platform::Log::Capture quiet;
  ServerError inner = ServerError::None;
  EXPECT_EQ(Tx(*s, [&](StorageTx&) {
              // The outer transaction cannot end before its callback returns, so an inner one
              // waiting for its turn would never get it. Only the inner call fails; the outer one
              // still commits.
              inner = s->Transact([](StorageTx&) { return ServerError::None; });
              return ServerError::None;
            }),
            ServerError::None);
  EXPECT_EQ(inner, ServerError::Internal);
  EXPECT_TRUE(quiet.Contains(platform::LogLevel::Error, "inside another"));
}

}  // namespace
}  // namespace iq_server
