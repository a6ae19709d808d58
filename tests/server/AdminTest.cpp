/*
 * Runs the operator commands against a real SQLite database in a scratch folder and checks the
 * exact text and return code they give. The fixture opens the store and creates one player; the
 * tests then pass commands through a helper that captures their output. Effects are checked in
 * later command output or read straight from the storage. Times are passed in as fixed Unix
 * seconds, so printed dates are predictable.
 */
#include "server/Admin.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "server/SqliteStorage.h"
#include "support/ScratchDir.h"

namespace iq_server {
namespace {

class AdminTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto s = SqliteStorage::Open(_dir.File("game.db"), 1);
    ASSERT_TRUE(s.ok()) << s.error();
    _storage = std::move(s.value());
    Account fields;
    fields.secretHash = "hash-of-a-secret";
    fields.secretSeed = "seed-of-a-secret";
    fields.deviceId = "desktop-0001";
    _storage->Transact([&](StorageTx& tx) {
      // The id is carried out of the transaction by reference. As the first account in a new
      // database it is 1, which the expected texts below spell out.
      _id = tx.CreateAccount(fields, 1717200000)->id;
      return ServerError::None;
    });
  }
  // A refused command is expected to return 1, so such calls pass that explicitly. The check is
  // non-fatal: the text still comes back for the caller to compare.
  std::string Run(const std::function<int(std::ostream&)>& command, int expected = 0) {
    std::ostringstream out;
    EXPECT_EQ(command(out), expected) << out.str();
    return out.str();
  }

  // Declared before the storage, so it is destroyed after it: the database object goes before the
  // folder object that holds its file.
  ScratchDir _dir;
  std::unique_ptr<SqliteStorage> _storage;
  std::int64_t _id = 0;
};

TEST_F(AdminTest, GrantsWriteLedgerRowsThatTheShowCommandLists) {
  // Fen amounts are hundredths of a yuan: 1205 prints as 12.05.
  std::string granted = Run([&](std::ostream& o) { return Admin::Grant(*_storage, _id, Currency::Fen, 1205, "apology", 1717200100, o); });
  EXPECT_EQ(granted, "granted 12.05 yuan to player 1; balance now 12.05 yuan\n");
  Run([&](std::ostream& o) { return Admin::Grant(*_storage, _id, Currency::Coin, 300, "", 1717200200, o); });
  // One coin more than the balance: 300 - 301 = -1.
  EXPECT_EQ(Run([&](std::ostream& o) { return Admin::Grant(*_storage, _id, Currency::Coin, -301, "", 1717200300, o); }, 1),
            "refused: the balance would go below zero\n");
  EXPECT_EQ(Run([&](std::ostream& o) { return Admin::Grant(*_storage, 99, Currency::Coin, 5, "", 0, o); }, 1),
            "no player 99\n");

  const std::string shown = Run([&](std::ostream& o) { return Admin::ShowPlayer(*_storage, _id, 10, o); });
  EXPECT_NE(shown.find("coins: 300  cash: 12.05 yuan"), std::string::npos) << shown;
  // 1717200100 is 100 seconds past midnight UTC, hence 00:01:40.
  EXPECT_NE(shown.find("2024-06-01 00:01:40  +12.05 yuan  -> 12.05 yuan  admin grant (apology)"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("+300 coins  -> 300 coins  admin grant"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("MISMATCH"), std::string::npos);
  EXPECT_EQ(shown.find("hash-of-a-secret"), std::string::npos);
  EXPECT_EQ(shown.find("seed-of-a-secret"), std::string::npos);
}

TEST_F(AdminTest, AGrantBeyondTheLargestBalanceIsRefusedAndTheBalanceStaysExact) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  Run([&](std::ostream& o) { return Admin::Grant(*_storage, _id, Currency::Coin, 5, "", 1717200100, o); });
  // 5 + kMax does not fit in 64 bits, so the refusal has to come without a wrapped sum.
  EXPECT_EQ(Run([&](std::ostream& o) { return Admin::Grant(*_storage, _id, Currency::Coin, kMax, "", 1717200200, o); }, 1),
            "refused: the balance would go beyond the largest amount\n");
  EXPECT_EQ(_storage->FindAccount(_id)->coins, 5);
  EXPECT_EQ(_storage->LedgerSum(_id, Currency::Coin), 5);
  // Only the first grant left a row; the refused one wrote nothing.
  EXPECT_EQ(_storage->Ledger(_id, 10).size(), 1u);
}

TEST_F(AdminTest, APlayersOwnTextCannotSteerTheOperatorsTerminalOrForgeARow) {
  // Nicknames come from WeChat codes and device ids from headers: both are the player's to choose.
  _storage->Transact([&](StorageTx& tx) {
    // Printed raw, the newline and tabs would look like a second player with 999999 coins.
    return tx.BindWeChat(_id, "o1", "甲\x1b]0;pwned\x07\n2\t10000002\t999999", "") ? ServerError::None
                                                                                    : ServerError::Storage;
  });
  Account fields;
  fields.secretHash = "h2";
  // The literal is split because a hex escape takes every hex digit that follows: \x9b31 would be
  // one escape. The bytes c2 9b are UTF-8 for the control character U+009B.
  fields.deviceId = "dev\x1b[2J\r\xc2\x9b" "31m";
  _storage->Transact([&](StorageTx& tx) { return tx.CreateAccount(fields, 1717200000) ? ServerError::None : ServerError::Storage; });

  const std::string list = Run([&](std::ostream& o) { return Admin::ListPlayers(*_storage, 10, o); });
  // Control bytes come out as \x and two hex digits, tab as \x09 and newline as \x0a, while the
  // Chinese character stays readable.
  EXPECT_EQ(list, "id\tcode\tcoins\tyuan\tlevel\twechat\tbanned\tnickname\n"
                  "1\t10000001\t0\t0.00\t1\tyes\tno\t甲\\x1b]0;pwned\\x07\\x0a2\\x0910000002\\x09999999\n"
                  "2\t10000002\t0\t0.00\t1\tno\tno\t\n");
  const std::string shown = Run([&](std::ostream& o) { return Admin::ShowPlayer(*_storage, 2, 10, o); });
  EXPECT_NE(shown.find("  device: dev\\x1b[2J\\x0d\\xc2\\x9b31m\n"), std::string::npos) << shown;
}

TEST_F(AdminTest, ListsPlayersAndBlocksThem) {
  EXPECT_EQ(Run([&](std::ostream& o) { return Admin::SetBanned(*_storage, _id, true, o); }), "player 1 is blocked\n");
  const std::string list = Run([&](std::ostream& o) { return Admin::ListPlayers(*_storage, 10, o); });
  EXPECT_EQ(list, "id\tcode\tcoins\tyuan\tlevel\twechat\tbanned\tnickname\n1\t10000001\t0\t0.00\t1\tno\tyes\t\n");
  EXPECT_EQ(Run([&](std::ostream& o) { return Admin::SetBanned(*_storage, 7, false, o); }, 1), "no player 7\n");
}

}  // namespace
}  // namespace iq_server
