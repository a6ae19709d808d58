/*
 * Drives the video reward commands through the economy fixture: each test makes a new player,
 * sends JSON bodies to VideoRedConfig and VideoRedGet, and checks replies, balances and errors.
 * Time is the fixture's _now in seconds, moved by hand, so cool-downs and day changes need no
 * waiting. Around refused claims, a Snapshot from before is compared with one from after to show
 * that nothing was changed.
 */
#include "server/economy/VideoRedService.h"

#include <gtest/gtest.h>

#include "protocol/records/Net_CB_VideoRed.h"
#include "protocol/records/Net_CB_VideoRedGet.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

constexpr const char* kDragConfig = R"({"type":2})";
constexpr const char* kDragWithAd = R"({"type":2,"isView":1})";
constexpr const char* kDragPlain = R"({"type":2,"isView":2})";

using VideoRedServiceTest = EconomyTest;

TEST_F(VideoRedServiceTest, TheConfigurationShowsTheAmountsAndTheClaimsLeft) {
  std::int64_t id = NewPlayer();
  Net_CB_VideoRed config = Read<Net_CB_VideoRed>(Cmd::VideoRedConfig, id, kDragConfig);
  EXPECT_EQ(Body(config),
            R"({"intervalTime":300,"videoRedLimit":2,"mostCoupon":200,"mostBougs":7,"bougs":0,"coupon":50,)"
            R"("videoRedSize":2})");
  ASSERT_EQ(Run(Cmd::VideoRedGet, id, kDragWithAd).error, ServerError::None);
  // videoRedLimit counts the claims left, not the cap: one claim takes it from 2 to 1.
  EXPECT_EQ(Read<Net_CB_VideoRed>(Cmd::VideoRedConfig, id, kDragConfig).videoRedLimit, 1);
  // A kind without a configuration reads as used up.
  EXPECT_EQ(
      Body(Read<Net_CB_VideoRed>(Cmd::VideoRedConfig, id, R"({"type":5})")),
      R"({"intervalTime":0,"videoRedLimit":0,"mostCoupon":0,"mostBougs":0,"bougs":0,"coupon":0,"videoRedSize":0})");
}

TEST_F(VideoRedServiceTest, AClaimAfterAnAdPaysMoreThanOneWithout) {
  std::int64_t a = NewPlayer();
  std::int64_t b = NewPlayer();
  Net_CB_VideoRedGet withAd = Read<Net_CB_VideoRedGet>(Cmd::VideoRedGet, a, kDragWithAd);
  EXPECT_EQ(Body(withAd), R"({"rewards":[{"type":1,"num":200},{"type":3,"num":7}]})");
  // A new player starts with nothing, so the balances equal the reward: type 1 went to coins, type
  // 3 to fen.
  EXPECT_EQ(Player(a).coins, 200);
  EXPECT_EQ(Player(a).fen, 7);
  // isView 2 pays the base amounts of the configuration, coupon 50 and bougs 0.
  Read<Net_CB_VideoRedGet>(Cmd::VideoRedGet, b, kDragPlain);
  EXPECT_EQ(Player(b).coins, 50);
  EXPECT_EQ(Player(b).fen, 0);
}

TEST_F(VideoRedServiceTest, TheCoolDownRefusesUntilItsTimeAndTheDayLimitUntilTomorrow) {
  std::int64_t id = NewPlayer();
  ASSERT_EQ(Run(Cmd::VideoRedGet, id, kDragWithAd).error, ServerError::None);
  _now += 299;
  std::string before = Snapshot(id);
  Outcome early = Run(Cmd::VideoRedGet, id, kDragWithAd);
  EXPECT_EQ(early.error, ServerError::NeedsAd);
  EXPECT_EQ(early.message, "冷却中，请稍等");
  EXPECT_EQ(Snapshot(id), before);
  EXPECT_EQ(Read<Net_CB_VideoRed>(Cmd::VideoRedConfig, id, kDragConfig).videoRedLimit, 1);

  // Second 300 after the claim: the interval counts as over once it is reached, not one second
  // later.
  _now += 1;
  ASSERT_EQ(Run(Cmd::VideoRedGet, id, kDragWithAd).error, ServerError::None);
  // A full interval passes again, so only the limit of 2 can refuse the third claim.
  _now += 300;
  before = Snapshot(id);
  Outcome spent = Run(Cmd::VideoRedGet, id, kDragWithAd);
  EXPECT_EQ(spent.error, ServerError::NeedsAd);
  EXPECT_EQ(spent.message, "今日次数已用完，请明日再来领取");
  EXPECT_EQ(Snapshot(id), before);

  _now += kDay;
  EXPECT_EQ(Read<Net_CB_VideoRed>(Cmd::VideoRedConfig, id, kDragConfig).videoRedLimit, 2);
  EXPECT_EQ(Run(Cmd::VideoRedGet, id, kDragWithAd).error, ServerError::None);
}

TEST_F(VideoRedServiceTest, KindsKeepTheirOwnLimitsAndCoolDowns) {
  std::int64_t id = NewPlayer();
  ASSERT_EQ(Run(Cmd::VideoRedGet, id, kDragWithAd).error, ServerError::None);
  // No time has passed since the type 2 claim, so a shared cool-down would refuse this one.
  EXPECT_EQ(Run(Cmd::VideoRedGet, id, R"({"type":1,"isView":1})").error, ServerError::None);
  EXPECT_EQ(Read<Net_CB_VideoRed>(Cmd::VideoRedConfig, id, R"({"type":1})").videoRedLimit, 2);
}

TEST_F(VideoRedServiceTest, UnknownKindsAndFlagsAreRefused) {
  std::int64_t id = NewPlayer();
  std::string before = Snapshot(id);
  // An unknown type and a bad isView fail with different errors.
  EXPECT_EQ(Run(Cmd::VideoRedGet, id, R"({"type":5,"isView":1})").error, ServerError::NeedsAd);
  EXPECT_EQ(Run(Cmd::VideoRedGet, id, R"({"type":2,"isView":0})").error, ServerError::BadBody);
  EXPECT_EQ(Snapshot(id), before);
}

}  // namespace
}  // namespace iq_server::test
