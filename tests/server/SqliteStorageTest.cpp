#include "server/SqliteStorage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "support/ScratchDir.h"

namespace iq_server {
namespace {

constexpr std::int64_t kNow = 1717200000;

class SqliteStorageTest : public ::testing::Test {
protected:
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
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  sqlite3_finalize(stmt);
  sqlite3_close(db);

  // A counter of no account breaks the foreign key: the transaction fails and keeps nothing.
  platform::Log::Capture quiet;
  EXPECT_EQ(Tx(*s, [](StorageTx& tx) {
              tx.SetCounter(999, "videos", "20240601", 1, kNow);
              return ServerError::None;
            }),
            ServerError::Storage);
}

TEST_F(SqliteStorageTest, RefusesADatabaseFromANewerServer) {
  {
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
  auto s = SqliteStorage::Open(_dir.File("missing/game.db"));
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.error().find("cannot be opened"), std::string::npos) << s.error();
}

}  // namespace
}  // namespace iq_server
