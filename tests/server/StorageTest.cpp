// The storage interface on both backends: every test runs on a SQLite file and on a fresh
// PostgreSQL schema (skipped when no PostgreSQL server is given, support/TestDatabase.h).

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include "platform/base/Log.h"
#include "server/OpenStorage.h"
#include "support/ScratchDir.h"
#include "support/TestDatabase.h"

namespace iq_server {
namespace {

// Unix seconds, midnight UTC at the start of 1 June 2024, the day that the period texts below
// name. Being fixed, it lets stored times be compared exactly.
constexpr std::int64_t kNow = 1717200000;

enum class Backend { Sqlite, Postgres };
// GoogleTest finds this function through the namespace of Backend, so it has to stay beside the
// enum. Without it a failure would show only the raw parameter.
void PrintTo(Backend backend, std::ostream* os) { *os << (backend == Backend::Sqlite ? "SQLite" : "PostgreSQL"); }

// GoogleTest builds a new fixture for every test and parameter, so no test sees the rows of
// another.
class StorageTest : public ::testing::TestWithParam<Backend> {
protected:
  void SetUp() override {
    if (GetParam() != Backend::Postgres) return;
    _schema = std::make_unique<iqtest::PostgresSchema>();
    // A skip in SetUp also keeps the test's body from running, so Db() is not asked for the
    // address of a schema that could not be made.
    if (!_schema->ok()) GTEST_SKIP() << _schema->Why();
  }
  // A file path or a database URL. OpenStorage gets nothing else to choose the backend by. _schema
  // is null for SQLite and must not be touched there.
  std::string Db() const { return GetParam() == Backend::Sqlite ? _dir.File("game.db") : _schema->Url(); }
  // May be called again in one test to reopen the same database. After a failure it returns null,
  // so each test checks the result first.
  std::unique_ptr<Storage> Open(int connections = 4) {
    auto opened = OpenStorage(Db(), connections);
    EXPECT_TRUE(opened.ok()) << opened.error();
    return opened.ok() ? std::move(opened.value()) : nullptr;
  }
  Account NewAccount(Storage& s, std::string_view hash) {
    auto a = s.CreateAccount(hash, "device-1", kNow);
    EXPECT_TRUE(a.has_value());
    return a.value_or(Account{});
  }
  // Runs `body` in a transaction and returns what it returned.
  static ServerError Tx(Storage& s, const std::function<ServerError(StorageTx&)>& body) { return s.Transact(body); }

  // Both members outlive the storages, which are local to the tests, so the database is still
  // there when those close.
  ScratchDir _dir;
  std::unique_ptr<iqtest::PostgresSchema> _schema;
};

TEST_P(StorageTest, ANewFileIsMigratedAndDataSurvivesReopening) {
  std::int64_t id = 0;
  {
    // The block closes the first storage, so everything checked after it must come from the
    // database and not from memory.
    auto s = Open();
    ASSERT_TRUE(s);
    EXPECT_GE(s->SchemaVersion(), 1);
    id = NewAccount(*s, "hash-a").id;
    ASSERT_EQ(Tx(*s, [&](StorageTx& tx) { return tx.Post(id, Currency::Coin, 120, "level", "level 1", kNow)
                                                  ? ServerError::None
                                                  : ServerError::Storage; }),
              ServerError::None);
  }
  auto s = Open();
  ASSERT_TRUE(s);
  auto a = s->FindAccountByHash("hash-a");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->id, id);
  EXPECT_EQ(a->coins, 120);
  EXPECT_EQ(a->deviceId, "device-1");
  ASSERT_EQ(s->Ledger(id, 10).size(), 1u);
  EXPECT_EQ(s->Ledger(id, 10)[0].balanceAfter, 120);
}

TEST_P(StorageTest, PostsWriteALedgerRowAndNeverGoBelowZero) {
  auto s = Open();
  ASSERT_TRUE(s);
  const std::int64_t id = NewAccount(*s, "h").id;
  // One post and what should follow: whether it is accepted, and the balance of that currency
  // afterwards.
  struct Case {
    Currency currency;
    std::int64_t amount;
    bool accepted;
    std::int64_t balance;
  };
  // The order matters, since all the cases run on one account. Fen goes 0, 50, 20, then -21 is
  // refused and leaves 20, and -20 is accepted because exactly 0 is allowed. Coins have a balance
  // of their own.
  const Case cases[] = {
      {Currency::Fen, 50, true, 50},   {Currency::Fen, -30, true, 20}, {Currency::Fen, -21, false, 20},
      {Currency::Fen, -20, true, 0},   {Currency::Coin, -1, false, 0}, {Currency::Coin, 7, true, 7},
      {Currency::Fen, 0, true, 0},  // nothing to post: no row
  };
  for (const Case& c : cases) {
    bool posted = false;
    // The callback returns None even when Post says no. A refused post is an ordinary answer,
    // unlike a failed statement, and does not fail the transaction.
    EXPECT_EQ(Tx(*s, [&](StorageTx& tx) {
                posted = tx.Post(id, c.currency, c.amount, "test", "case", kNow);
                return ServerError::None;
              }),
              ServerError::None);
    EXPECT_EQ(posted, c.accepted) << to_string(c.currency) << " " << c.amount;
    auto a = s->FindAccount(id);
    ASSERT_TRUE(a);
    EXPECT_EQ(c.currency == Currency::Fen ? a->fen : a->coins, c.balance) << to_string(c.currency) << " " << c.amount;
  }
  // The rows are +50, -30 and -20 fen and +7 coins. The two refused posts and the post of 0 left
  // none.
  EXPECT_EQ(s->Ledger(id, 100).size(), 4u);
  EXPECT_EQ(s->LedgerSum(id, Currency::Fen), 0);
  EXPECT_EQ(s->LedgerSum(id, Currency::Coin), 7);
  // The ledger lists the newest row first, so a limit of 1 gives the last accepted post with an
  // amount, the 7 coins.
  const auto newest = s->Ledger(id, 1);
  ASSERT_EQ(newest.size(), 1u);
  EXPECT_EQ(newest[0].currency, Currency::Coin);
  EXPECT_EQ(newest[0].amount, 7);
  EXPECT_EQ(newest[0].reason, "test");
}

TEST_P(StorageTest, ARefusedTransactionKeepsNothing) {
  auto s = Open();
  ASSERT_TRUE(s);
  const std::int64_t id = NewAccount(*s, "h").id;
  // The first way to lose the writes: the callback returns an error, and Transact hands back that
  // same error.
  EXPECT_EQ(Tx(*s, [&](StorageTx& tx) {
              tx.Post(id, Currency::Fen, 500, "withdraw", "w1", kNow);
              tx.SetCounter(id, "withdraws", "20240601", 1, kNow);
              return ServerError::WithdrawCheck;
            }),
            ServerError::WithdrawCheck);
  // The second way: an exception. It must undo the writes as well and still reach the caller
  // unchanged.
  EXPECT_THROW(Tx(*s,
                  [&](StorageTx& tx) -> ServerError {
                    tx.Post(id, Currency::Fen, 500, "withdraw", "w1", kNow);
                    throw std::runtime_error("boom");
                  }),
               std::runtime_error);
  EXPECT_EQ(s->FindAccount(id)->fen, 0);
  EXPECT_TRUE(s->Ledger(id, 10).empty());
  Tx(*s, [&](StorageTx& tx) {
    // A time of 0 means that the counter was never stored.
    EXPECT_EQ(tx.GetCounter(id, "withdraws", "20240601").at, 0);
    return ServerError::None;
  });
}

TEST_P(StorageTest, ConcurrentDebitsOfOneBalanceTakeItToZeroExactly) {
  // Eight threads share four connections, so they also compete for a connection and not just for
  // the balance.
  auto s = Open(4);
  ASSERT_TRUE(s);
  const std::int64_t id = NewAccount(*s, "h").id;
  Tx(*s, [&](StorageTx& tx) { return tx.Post(id, Currency::Fen, 10, "grant", "", kNow) ? ServerError::None
                                                                                        : ServerError::Storage; });
  std::atomic<int> paid{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      // Eight threads with four tries each make 32 attempts on 10 fen: ten must pay and 22 must be
      // refused.
      for (int i = 0; i < 4; ++i) {
        Tx(*s, [&](StorageTx& tx) {
          // Read, decide, write: the transaction must not let two of these see the same balance.
          auto a = tx.LoadAccount(id);
          if (!a || a->fen < 1) return ServerError::WithdrawRefused;
          // The balance was just read as enough, so a refusal here would mean that someone changed
          // it within this transaction. It gets a different error from the ordinary refusal above.
          if (!tx.Post(id, Currency::Fen, -1, "withdraw", "", kNow)) return ServerError::Internal;
          // Counted inside the callback, so a callback run twice for a single payment would push
          // the count above ten.
          ++paid;
          return ServerError::None;
        });
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(paid.load(), 10);
  EXPECT_EQ(s->FindAccount(id)->fen, 0);
  EXPECT_EQ(s->LedgerSum(id, Currency::Fen), 0);
}

TEST_P(StorageTest, AWithdrawalSlotOrAdKeyIsTakenOnce) {
  auto s = Open();
  ASSERT_TRUE(s);
  const std::int64_t id = NewAccount(*s, "h").id;
  Withdrawal w;
  w.accountId = id;
  w.withDrawType = 1;
  w.offerId = 3;
  // The slot and the ad key are two separate locks on a withdrawal: a clash on either one refuses
  // it.
  w.slot = "20240601#1";
  w.adKey = "ad-1";
  w.money = 30;
  w.createdAt = kNow;
  // One entry for each attempt: the new row's id, or nothing if the insert was refused.
  std::vector<std::optional<std::int64_t>> ids;
  auto insert = [&](const Withdrawal& v) {
    return Tx(*s, [&](StorageTx& tx) {
      ids.push_back(tx.InsertWithdrawal(v));
      return ServerError::None;
    });
  };
  EXPECT_EQ(insert(w), ServerError::None);
  EXPECT_EQ(insert(w), ServerError::None);  // same slot: refused, the transaction still commits
  Withdrawal otherSlot = w;
  otherSlot.slot = "20240601#2";
  EXPECT_EQ(insert(otherSlot), ServerError::None);  // same ad key
  // With a free slot and no ad key, nothing is left to clash with the first row.
  otherSlot.adKey = "";
  EXPECT_EQ(insert(otherSlot), ServerError::None);
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_TRUE(ids[0]);
  EXPECT_FALSE(ids[1]);
  EXPECT_FALSE(ids[2]);
  EXPECT_TRUE(ids[3]);

  Tx(*s, [&](StorageTx& tx) {
    EXPECT_TRUE(tx.SetWithdrawalStatus(*ids[0], WithdrawalStatus::Paid, "payout-1", kNow + 5));
    auto list = tx.Withdrawals(id, 1, 10);
    // Rows 0 and 3 were stored, both of type 1, so asking for type 2 finds none.
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(tx.Withdrawals(id, 2, 10).empty());
    return ServerError::None;
  });
  auto recent = s->RecentWithdrawals(10);
  // Two withdrawals are stored, but only the one marked as paid appears in this list.
  ASSERT_EQ(recent.size(), 1u);
  EXPECT_EQ(recent[0].status, WithdrawalStatus::Paid);
  EXPECT_EQ(recent[0].payoutRef, "payout-1");
  EXPECT_EQ(recent[0].updatedAt, kNow + 5);
}

TEST_P(StorageTest, CountersArePerAccountNameAndPeriod) {
  auto s = Open();
  ASSERT_TRUE(s);
  const std::int64_t a = NewAccount(*s, "a").id;
  const std::int64_t b = NewAccount(*s, "b").id;
  Tx(*s, [&](StorageTx& tx) {
    EXPECT_TRUE(tx.SetCounter(a, "videos", "20240601", 2, kNow));
    // A second write to the same account, name and period replaces the value and the time; it does
    // not add to them. So 3 is read back below, not 5.
    EXPECT_TRUE(tx.SetCounter(a, "videos", "20240601", 3, kNow + 1));
    EXPECT_TRUE(tx.SetCounter(a, "videos", "20240602", 1, kNow + 2));
    EXPECT_TRUE(tx.SetCounter(a, "videos", std::string_view(), 5, kNow));  // for ever: an empty period
    return ServerError::None;
  });
  Tx(*s, [&](StorageTx& tx) {
    EXPECT_EQ(tx.GetCounter(a, "videos", "20240601").value, 3);
    EXPECT_EQ(tx.GetCounter(a, "videos", "20240601").at, kNow + 1);
    EXPECT_EQ(tx.GetCounter(a, "videos", "20240602").value, 1);
    // A counter that was never set reads as 0 with time 0, not as an error. Account b has none,
    // although a uses the same name and period.
    EXPECT_EQ(tx.GetCounter(b, "videos", "20240601").value, 0);
    EXPECT_EQ(tx.GetCounter(a, "levels", "20240601").at, 0);
    EXPECT_EQ(tx.GetCounter(a, "videos", "").value, 5);
    return ServerError::None;
  });
}

TEST_P(StorageTest, AccountsAreFoundByHashIdAndInvitationCode) {
  auto s = Open();
  ASSERT_TRUE(s);
  const Account a = NewAccount(*s, "hash-a");
  // Refused with an empty result, and without leaving a row, as the count at the end of the test
  // shows.
  EXPECT_FALSE(s->CreateAccount("hash-a", "other", kNow));  // the hash is taken
  // This number holds only for the first account of a fresh database, so do not create another one
  // before it in this test.
  EXPECT_EQ(a.inviteCode, "10000001");  // the client takes 8 to 14 digits
  EXPECT_EQ(s->FindAccountByInviteCode(a.inviteCode)->id, a.id);
  // Near misses: one below the first code, a trailing letter, a minus sign, 2147483648 (one more
  // than a signed 32-bit number holds) and a number too long for 64 bits. None may wrap round to a
  // real account or throw.
  for (const char* code : {"", "0", "10000000", "abc", "10000001x", "-10000001", "2147483648", "999999999999999999999"})
    EXPECT_FALSE(s->FindAccountByInviteCode(code)) << code;
  EXPECT_FALSE(s->FindAccountByHash("nope"));
  EXPECT_EQ(s->ListAccounts(10).size(), 1u);
}

TEST_P(StorageTest, TextIsStoredAsGivenNeverAsSql) {
  auto s = Open();
  ASSERT_TRUE(s);
  // If this were pasted into a statement, the quote would end the value and the rest would run as
  // SQL. Stored as a parameter it comes back letter for letter.
  const std::string hostile = "x'); DROP TABLE accounts; --";
  const Account a = NewAccount(*s, hostile);
  ASSERT_TRUE(Tx(*s, [&](StorageTx& tx) {
                return tx.BindWeChat(a.id, "wx-1", hostile, "http://h/'\"") ? ServerError::None : ServerError::Storage;
              }) == ServerError::None);
  auto found = s->FindAccountByHash(hostile);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->nickname, hostile);
  EXPECT_EQ(found->headImage, "http://h/'\"");
}

TEST_P(StorageTest, AWeChatBindingMovesToTheNewestPlayer) {
  auto s = Open();
  ASSERT_TRUE(s);
  const Account first = NewAccount(*s, "a");
  const Account second = NewAccount(*s, "b");
  // BindWeChat returns false when there is no such account, which becomes NotFound here.
  auto bind = [&](std::int64_t id, std::string_view wx, std::string_view name) {
    return Tx(*s, [&](StorageTx& tx) {
      return tx.BindWeChat(id, wx, name, "icon") ? ServerError::None : ServerError::NotFound;
    });
  };
  EXPECT_EQ(bind(first.id, "wx-1", "小明"), ServerError::None);
  // The same WeChat id on a second account: the first one loses both the id and the nickname in
  // the same step.
  EXPECT_EQ(bind(second.id, "wx-1", "小明"), ServerError::None);
  EXPECT_EQ(s->FindAccount(first.id)->wechatId, "");
  EXPECT_EQ(s->FindAccount(first.id)->nickname, "");
  EXPECT_EQ(s->FindAccount(second.id)->wechatId, "wx-1");
  EXPECT_EQ(bind(second.id, "", ""), ServerError::None);  // log out
  EXPECT_EQ(s->FindAccount(second.id)->nickname, "");
  EXPECT_EQ(bind(999, "wx-2", "x"), ServerError::NotFound);
}

TEST_P(StorageTest, ProgressIsSavedWithoutTouchingBalances) {
  auto s = Open();
  ASSERT_TRUE(s);
  // This copy is taken before the coins are posted, so it is already out of date when it is saved
  // below.
  Account a = NewAccount(*s, "h");
  Tx(*s, [&](StorageTx& tx) { return tx.Post(a.id, Currency::Coin, 10, "grant", "", kNow) ? ServerError::None
                                                                                          : ServerError::Storage; });
  a.level = 12;
  a.strength = 3;
  a.playerLayer = 2;
  a.invitedBy = 77;
  a.coins = 1000000;  // a stale copy must not write balances
  // SaveProgress gets the whole account but may write only the progress fields. Coins must stay at
  // the 10 that went through Post, or the balance would no longer match the ledger.
  Tx(*s, [&](StorageTx& tx) { return tx.SaveProgress(a) ? ServerError::None : ServerError::Storage; });
  auto stored = s->FindAccount(a.id);
  EXPECT_EQ(stored->level, 12);
  EXPECT_EQ(stored->strength, 3);
  EXPECT_EQ(stored->playerLayer, 2);
  EXPECT_EQ(stored->invitedBy, 77);
  EXPECT_EQ(stored->coins, 10);
}

TEST_P(StorageTest, ANonceIsAcceptedOnce) {
  auto s = Open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->RememberNonce("n1", kNow, 600));
  // Ten seconds later is still well inside the 600 given, so the nonce is still remembered.
  EXPECT_FALSE(s->RememberNonce("n1", kNow + 10, 600));
  EXPECT_TRUE(s->RememberNonce("n2", kNow, 600));
}

TEST_P(StorageTest, AOneTimeKeyIsUsedOnceEvenWhenItsTransactionIsRolledBackFirst) {
  auto s = Open();
  ASSERT_TRUE(s);
  std::vector<bool> used;
  // Records what UseOnce answered inside the transaction. The list lives outside it, so the answer
  // stays even when the transaction is rolled back.
  auto use = [&](ServerError outcome) {
    s->Transact([&](StorageTx& tx) {
      used.push_back(tx.UseOnce("wechat code n1", kNow));
      return outcome;
    });
  };
  use(ServerError::BadBody);  // rolled back: the key is still free
  use(ServerError::None);
  use(ServerError::None);
  // The first use is undone by BadBody, the second finds the key free and commits, and the third
  // finds it taken. Without the undo, a player whose request failed could not use the same code
  // again.
  EXPECT_EQ(used, (std::vector<bool>{true, true, false}));
  EXPECT_FALSE(s->RememberNonce("wechat code n1", kNow, 600));  // one memory for both
}

TEST_P(StorageTest, BansAreStored) {
  auto s = Open();
  ASSERT_TRUE(s);
  const Account a = NewAccount(*s, "h");
  EXPECT_TRUE(s->SetBanned(a.id, true));
  EXPECT_TRUE(s->FindAccount(a.id)->banned);
  // No account has this id, so nothing is changed and the answer is false.
  EXPECT_FALSE(s->SetBanned(a.id + 1, true));
}

// A default string_view has no data pointer; it must still be stored as the empty text.
TEST_P(StorageTest, AnEmptyViewIsStoredAsEmptyText) {
  auto s = Open();
  ASSERT_TRUE(s);
  const Account a = NewAccount(*s, "h");
  // SQLite stores a text bound from a null pointer as NULL, which equals nothing in a comparison,
  // so the counter could not be found again.
  ASSERT_EQ(Tx(*s, [&](StorageTx& tx) {
              return tx.SetCounter(a.id, "n", std::string_view(), 7, kNow) ? ServerError::None : ServerError::Storage;
            }),
            ServerError::None);
  Tx(*s, [&](StorageTx& tx) {
    // The literal "" does have a data pointer. Finding the 7 with it shows that both kinds of
    // empty text are the same key.
    EXPECT_EQ(tx.GetCounter(a.id, "n", "").value, 7);
    return ServerError::None;
  });
}

INSTANTIATE_TEST_SUITE_P(Backends, StorageTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const ::testing::TestParamInfo<Backend>& info) {
                           // These names become the end of the test name, as in
                           // Backends/StorageTest.BansAreStored/SQLite. GoogleTest needs them to
                           // be unique and made of letters, digits and underscores.
                           return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
                         });

}  // namespace
}  // namespace iq_server
