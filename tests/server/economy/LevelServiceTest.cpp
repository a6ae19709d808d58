#include "server/economy/LevelService.h"

#include <gtest/gtest.h>

#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "server/Counters.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

constexpr const char* kRight = R"({"type":3})";
constexpr const char* kWrong = R"({"type":4})";

Rewards First(const Net_CB_Reward& reply) {
  EXPECT_TRUE(reply.rewards && !reply.rewards->empty());
  return reply.rewards && !reply.rewards->empty() ? reply.rewards->front() : Rewards{};
}

class LevelServiceTest : public EconomyTest {
protected:
  std::int64_t LevelsToday(std::int64_t id) {
    std::int64_t n = 0;
    _storage->Transact([&](StorageTx& tx) {
      n = tx.GetCounter(id, counters::kLevelsPassed, _clock.DayKey(_now)).value;
      return ServerError::None;
    });
    return n;
  }
};

struct LevelCase {
  int tier;
  int levelsBefore;  // levels settled before the one reported
  const char* body;
  int type;  // EItemType of the reward
  int num;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
  *os << "tier " << c.tier << " after " << c.levelsBefore << " levels " << c.body;
}

class LevelRewardTest : public LevelServiceTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRewardTest, PaysTheBandOfTheLevelForTheTierAndTheAnswer) {
  const LevelCase& c = GetParam();
  std::int64_t id = NewPlayer(c.tier);
  PassLevels(id, c.levelsBefore);
  Account before = Player(id);
  Rewards reward = First(Read<Net_CB_Reward>(Cmd::Upgrade, id, c.body));
  EXPECT_EQ(reward.type, c.type);
  EXPECT_EQ(reward.num, c.num);
  Account after = Player(id);
  EXPECT_EQ(after.level, before.level + 1);
  EXPECT_EQ(after.coins - before.coins, c.type == 1 ? c.num : 0);
  EXPECT_EQ(after.fen - before.fen, c.type == 3 ? c.num : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelRewardTest,
                         ::testing::Values(LevelCase{0, 0, kRight, 3, 10}, LevelCase{4, 0, kRight, 3, 14},
                                           LevelCase{2, 1, kRight, 3, 12}, LevelCase{2, 2, kRight, 1, 120},
                                           LevelCase{0, 0, kWrong, 3, 5}, LevelCase{4, 5, kWrong, 1, 50},
                                           // A layer outside the tiers is paid as Normal.
                                           LevelCase{9, 3, kRight, 1, 100}));

TEST_F(LevelServiceTest, EverySettlementCountsForTodayAndAppearsInTheLedger) {
  std::int64_t id = NewPlayer();
  PassLevels(id, 3);
  EXPECT_EQ(LevelsToday(id), 3);
  EXPECT_EQ(Player(id).level, 4);
  std::vector<LedgerEntry> ledger = _storage->Ledger(id, 10);
  ASSERT_EQ(ledger.size(), 3u);
  EXPECT_EQ(ledger[0].reason, "level");
  EXPECT_EQ(ledger[0].ref, "level 3");
  _now += kDay;
  EXPECT_EQ(LevelsToday(id), 0);
}

TEST_F(LevelServiceTest, ADoubledCoinLevelShowsTheMultipliedCoinsAndPaysOnlyTheExtra) {
  std::int64_t id = NewPlayer();
  PassLevels(id, 3);  // level 3 pays 100 coins
  std::int64_t coins = Player(id).coins;
  // The game names the level it is on now, one past the settled one.
  Rewards doubled = First(Read<Net_CB_Reward>(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})"));
  EXPECT_EQ(doubled.type, 1);
  EXPECT_EQ(doubled.num, 300);
  EXPECT_EQ(Player(id).coins, coins + 200);
}

TEST_F(LevelServiceTest, ADoubledCashLevelPaysTheConfiguredCoins) {
  std::int64_t id = NewPlayer(1);
  PassLevels(id, 1);
  Rewards doubled = First(Read<Net_CB_Reward>(Cmd::UpgradeDouble, id, R"({"level":2,"type":3})"));
  EXPECT_EQ(doubled.type, 1);
  EXPECT_EQ(doubled.num, 110);
  EXPECT_EQ(Player(id).coins, 110);
  EXPECT_EQ(Player(id).fen, 11);
}

TEST_F(LevelServiceTest, ALevelIsDoubledOnceAndOnlyWhileItIsTheLastOne) {
  std::int64_t id = NewPlayer();
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":1,"type":3})").error, ServerError::NeedsAd);
  PassLevels(id, 3);
  ASSERT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})").error, ServerError::None);
  std::string after = Snapshot(id);
  Outcome again = Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})");
  EXPECT_EQ(again.error, ServerError::NeedsAd);
  EXPECT_FALSE(again.message.empty());
  EXPECT_EQ(Snapshot(id), after);

  PassLevels(id, 1);
  after = Snapshot(id);
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":2,"type":3})").error, ServerError::NeedsAd);
  EXPECT_EQ(Snapshot(id), after);
  // The settled level's own number is accepted too.
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})").error, ServerError::None);
}

TEST_F(LevelServiceTest, ABodyThatIsNotARecordIsRefusedAndChangesNothing) {
  std::int64_t id = NewPlayer();
  std::string before = Snapshot(id);
  EXPECT_EQ(Run(Cmd::Upgrade, id, "[1,2]").error, ServerError::BadBody);
  EXPECT_EQ(Snapshot(id), before);
}

}  // namespace
}  // namespace iq_server::test
