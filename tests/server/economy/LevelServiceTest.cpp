/*
 * Checks what settling a level pays and when its reward may be doubled. Commands run through the
 * handlers of EconomyTest, each in its own transaction, and the tests compare the reply with the
 * stored account, the ledger and the counter for the day. A new player stands on level 1; Upgrade
 * pays the band of the current level and moves on by one, and UpgradeDouble then works on the
 * level just settled. In the fixture, levels 1 and 2 pay fen and level 3 onwards pays coins, which
 * is why many tests first pass two or three levels. Resent settlements are recognised by their
 * sessId and must change nothing.
 */
#include "server/economy/LevelService.h"

#include <gtest/gtest.h>

#include "protocol/records/Net_CB_Reward.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "server/Counters.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

// Type 3 is paid from the right-answer bands and type 4 from the wrong-answer ones. Neither body
// has a sessId, so sending one again settles another level.
constexpr const char* kRight = R"({"type":3})";
constexpr const char* kWrong = R"({"type":4})";

// An absent or empty list fails the test and yields a blank reward, so callers can go on comparing
// without dereferencing nothing.
Rewards First(const Net_CB_Reward& reply) {
  EXPECT_TRUE(reply.rewards && !reply.rewards->empty());
  return reply.rewards && !reply.rewards->empty() ? reply.rewards->front() : Rewards{};
}

class LevelServiceTest : public EconomyTest {
protected:
  // The counter is looked up under the day key of the test clock, so moving _now by a day makes it
  // read 0 without any reset.
  std::int64_t LevelsToday(std::int64_t id) {
    std::int64_t n = 0;
    _storage->Transact([&](StorageTx& tx) {
      n = tx.GetCounter(id, counters::kLevelsPassed, _clock.DayKey(_now)).value;
      return ServerError::None;
    });
    return n;
  }
};

// The level being paid is levelsBefore + 1. Reward type 1 is compared with the coin balance and
// type 3 with the fen balance.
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

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from EconomyTest.
class LevelRewardTest : public LevelServiceTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRewardTest, PaysTheBandOfTheLevelForTheTierAndTheAnswer) {
  const LevelCase& c = GetParam();
  std::int64_t id = NewPlayer(c.tier);
  PassLevels(id, c.levelsBefore);
  // Taken after the preparing levels, so the differences below belong to the one settlement under
  // test.
  Account before = Player(id);
  Rewards reward = First(Read<Net_CB_Reward>(Cmd::Upgrade, id, c.body));
  EXPECT_EQ(reward.type, c.type);
  EXPECT_EQ(reward.num, c.num);
  Account after = Player(id);
  EXPECT_EQ(after.level, before.level + 1);
  // The currency that was not paid must show a difference of 0, which catches a reward posted to
  // both balances.
  EXPECT_EQ(after.coins - before.coins, c.type == 1 ? c.num : 0);
  EXPECT_EQ(after.fen - before.fen, c.type == 3 ? c.num : 0);
}

// One and two levels before sit on either side of the band edge: tier 2 gets 12 fen on level 2,
// then 120 coins on level 3.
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
  // The newest entry comes first, so index 0 is the third settlement. The account is already on
  // level 4 by then, while the reference names the level that was settled.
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
  // The reply shows three times the 100 coins, but 100 were paid at settlement, so the balance
  // grows by 300 - 100 = 200.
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
  // Level 1 paid tier 1 its 11 fen, and these stay as they are; the doubling adds coins beside
  // them.
  EXPECT_EQ(Player(id).fen, 11);
}

TEST_F(LevelServiceTest, ALevelIsDoubledOnceAndOnlyWhileItIsTheLastOne) {
  std::int64_t id = NewPlayer();
  // Nothing has been settled yet, so there is no level to double.
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":1,"type":3})").error, ServerError::NeedsAd);
  PassLevels(id, 3);
  // On level 4 the number 4 means the settled level 3. After one more level, the same number at
  // the end of the test means level 4 itself.
  ASSERT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})").error, ServerError::None);
  std::string after = Snapshot(id);
  Outcome again = Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})");
  EXPECT_EQ(again.error, ServerError::NeedsAd);
  EXPECT_FALSE(again.message.empty());
  EXPECT_EQ(Snapshot(id), after);

  PassLevels(id, 1);
  after = Snapshot(id);
  // The player is now on level 5, so only 4 and 5 would name the last settled level; 2 lies
  // further back.
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":2,"type":3})").error, ServerError::NeedsAd);
  EXPECT_EQ(Snapshot(id), after);
  // The settled level's own number is accepted too.
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})").error, ServerError::None);
}

// Both bodies carry the same sessId, which is what makes the second a resend; the answer type may
// differ.
struct ResendCase {
  const char* what;
  int levelsBefore;  // 0: the first levels pay cash, 2: level 3 pays coins
  const char* first;
  const char* resend;
};

void PrintTo(const ResendCase& c, std::ostream* os) { *os << c.what; }

class LevelResendTest : public LevelServiceTest, public ::testing::WithParamInterface<ResendCase> {};

TEST_P(LevelResendTest, TheSameSettlementAgainGetsTheSameRewardAndPaysOnce) {
  const ResendCase& c = GetParam();
  std::int64_t id = NewPlayer();
  PassLevels(id, c.levelsBefore);
  Rewards paid = First(Read<Net_CB_Reward>(Cmd::Upgrade, id, c.first));
  const std::string settled = Snapshot(id);
  const size_t ledgerRows = _storage->Ledger(id, 100).size();
  // Two resends, so that answering the first must not make the server forget the settlement. Read
  // also fails on an error, so a resend has to be answered and not refused.
  for (int resend = 0; resend < 2; ++resend) {
    Rewards again = First(Read<Net_CB_Reward>(Cmd::Upgrade, id, c.resend));
    EXPECT_EQ(again.type, paid.type);
    EXPECT_EQ(again.num, paid.num);
  }
  EXPECT_EQ(Snapshot(id), settled) << "balances, level and counters as after the first";
  EXPECT_EQ(_storage->Ledger(id, 100).size(), ledgerRows);
  // Snapshot does not include the day's counter, so it is checked separately.
  EXPECT_EQ(LevelsToday(id), c.levelsBefore + 1);
}

// The last case settles level 3 as wrong for 50 coins and resends it as right, which would be
// worth 100; the reply must still say 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelResendTest,
    ::testing::Values(ResendCase{"a cash level", 0, R"({"sessId":"77","type":3})", R"({"sessId":"77","type":3})"},
                      ResendCase{"a coin level", 2, R"({"sessId":"78","type":3})", R"({"sessId":"78","type":3})"},
                      ResendCase{"a wrong answer", 2, R"({"sessId":"79","type":4})", R"({"sessId":"79","type":4})"},
                      // The answer given again after a lost reply is still the same question.
                      ResendCase{"answered again", 2, R"({"sessId":"80","type":4})", R"({"sessId":"80","type":3})"}));

TEST_F(LevelServiceTest, EachNewSettlementIdAndEveryRequestWithoutOnePaysItsLevel) {
  std::int64_t id = NewPlayer();
  // A sessId that is not a number counts as none. The closing 5 pays again, because other
  // settlements came after the first 5.
  for (const char* body : {R"({"sessId":"5","type":3})", R"({"sessId":"6","type":3})", R"({"type":3})",
                           R"({"type":3})", R"({"sessId":"not a number","type":3})", R"({"sessId":"5","type":3})"}) {
    const int level = Player(id).level;
    ASSERT_EQ(Run(Cmd::Upgrade, id, body).error, ServerError::None) << body;
    EXPECT_EQ(Player(id).level, level + 1) << body;
  }
  EXPECT_EQ(_storage->Ledger(id, 100).size(), 6u);
}

TEST_F(LevelServiceTest, AResentSettlementDoesNotOpenItsLevelToASecondDoubling) {
  std::int64_t id = NewPlayer();
  PassLevels(id, 2);
  ASSERT_EQ(Run(Cmd::Upgrade, id, R"({"sessId":"9","type":3})").error, ServerError::None);
  ASSERT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})").error, ServerError::None);
  // The resend is answered normally, yet it must not renew the chance to double that the line
  // before used up.
  ASSERT_EQ(Run(Cmd::Upgrade, id, R"({"sessId":"9","type":3})").error, ServerError::None);
  const std::string after = Snapshot(id);
  EXPECT_EQ(Run(Cmd::UpgradeDouble, id, R"({"level":4,"type":3})").error, ServerError::NeedsAd);
  EXPECT_EQ(Snapshot(id), after);
}

TEST_F(LevelServiceTest, ABodyThatIsNotARecordIsRefusedAndChangesNothing) {
  std::int64_t id = NewPlayer();
  std::string before = Snapshot(id);
  // Valid JSON, but an array instead of an object, so the body is refused before any level is
  // settled.
  EXPECT_EQ(Run(Cmd::Upgrade, id, "[1,2]").error, ServerError::BadBody);
  EXPECT_EQ(Snapshot(id), before);
}

}  // namespace
}  // namespace iq_server::test
