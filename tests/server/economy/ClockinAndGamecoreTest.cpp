/*
 * Covers the daily clock-in and the claimable gamecore activities, both of which depend on the
 * day, and some on videos watched. Tests advance _now to cross waiting times and day boundaries,
 * and call WatchAds where a claim needs videos. A Snapshot taken before a refused claim and
 * compared afterwards shows that the refusal changed nothing.
 */
#include "server/economy/ClockinService.h"
#include "server/economy/GamecoreService.h"

#include <gtest/gtest.h>

#include "protocol/records/Net_CB_ClockinConfig.h"
#include "protocol/records/Net_CB_GamecoreConfig.h"
#include "protocol/records/Net_CB_Reward.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

// Request fields for one activity: Mid(1) gives {"mid":1,"type":0}.
std::string Mid(int mid) { return platform::Cat(R"({"mid":)", mid, R"(,"type":0})"); }

// Activity numbers sent as mid. Number 4 is left out because the tests use it as the activity
// without a configuration.
constexpr int kGuide = 1;
constexpr int kNewbieSign = 2;
constexpr int kActivitySign = 3;
constexpr int kActivityVideo = 5;

using ClockinAndGamecoreTest = EconomyTest;

// [SECTION] Clock-in

TEST_F(ClockinAndGamecoreTest, AClockInNeedsTodaysVideosAndHappensOnceADay) {
  std::int64_t id = NewPlayer();
  EXPECT_EQ(Body(Read<Net_CB_ClockinConfig>(Cmd::ClockinConfig, id)),
            R"({"day":1,"needViewAd":2,"hasClock":2,"hasViewAd":0})");
  WatchAds(id, 1);
  Outcome early = Run(Cmd::Clockin, id);
  EXPECT_EQ(early.error, ServerError::NeedsAd);
  // The message names what is left: 2 needed less 1 watched is 1.
  EXPECT_EQ(early.message, "再观看1次视频即可打卡");
  WatchAds(id, 1);
  ASSERT_EQ(Run(Cmd::Clockin, id).error, ServerError::None);
  // In hasClock, 2 means not yet clocked in today and 1 means done.
  EXPECT_EQ(Body(Read<Net_CB_ClockinConfig>(Cmd::ClockinConfig, id)),
            R"({"day":1,"needViewAd":2,"hasClock":1,"hasViewAd":2})");
  EXPECT_EQ(Run(Cmd::Clockin, id).message, "请勿重复打卡");
}

TEST_F(ClockinAndGamecoreTest, ConsecutiveDaysBuildTheStreakAndAMissedDayStartsItAgain) {
  std::int64_t id = NewPlayer();
  // Watches the two videos a day asks for, then clocks in. The ASSERT leaves only this lambda, not
  // the test.
  auto clockIn = [&] {
    WatchAds(id, 2);
    ASSERT_EQ(Run(Cmd::Clockin, id).error, ServerError::None);
  };
  clockIn();
  _now += kDay;
  // Before today's clock-in the day shown is the one it would make.
  EXPECT_EQ(Read<Net_CB_ClockinConfig>(Cmd::ClockinConfig, id).day, 2);
  clockIn();
  // Still 2 after the clock-in: the day shown before was a preview of this one, so it does not
  // move on to 3 until tomorrow.
  EXPECT_EQ(Read<Net_CB_ClockinConfig>(Cmd::ClockinConfig, id).day, 2);
  // The two-day clock-in withdrawal opens.
  EXPECT_EQ(Run(Cmd::WithDraw, id, R"({"withDrawType":6,"withDrawId":2,"type":2})").error, ServerError::None);

  // Two days on from the last clock-in leaves one whole day missed, so the next clock-in would be
  // day 1 again.
  _now += 2 * kDay;
  EXPECT_EQ(Read<Net_CB_ClockinConfig>(Cmd::ClockinConfig, id).day, 1);
  // The streak is broken and today has no clock-in, so a withdrawal of the same type as the one
  // above is now refused.
  EXPECT_EQ(Run(Cmd::WithDraw, id, R"({"withDrawType":6,"withDrawId":1,"type":2})").error,
            ServerError::WithdrawCheck);
}

// [SECTION] Gamecore

TEST_F(ClockinAndGamecoreTest, TheConfigurationShowsProgressLimitsAndTheNextReward) {
  std::int64_t id = NewPlayer();
  EXPECT_EQ(Body(Read<Net_CB_GamecoreConfig>(Cmd::GamecoreConfig, id, Mid(kGuide))),
            R"({"dayProgress":0,"dayAcceptTimes":1,"progress":0,"acceptTimes":1,"rewards":[{"type":3,"num":30}],)"
            R"("intervalTime":0})");
  ASSERT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kGuide)).error, ServerError::None);
  // progress reaching acceptTimes tells the game the guide's red packet is taken.
  Net_CB_GamecoreConfig after = Read<Net_CB_GamecoreConfig>(Cmd::GamecoreConfig, id, Mid(kGuide));
  EXPECT_EQ(after.progress, 1);
  EXPECT_EQ(after.acceptTimes, 1);
  // The two limits behave differently: dayAcceptTimes is what remains today and falls from 1 to 0,
  // while acceptTimes is the fixed total that progress is compared with.
  EXPECT_EQ(after.dayAcceptTimes, 0);
  // An activity without a configuration has nothing to claim.
  EXPECT_EQ(Body(Read<Net_CB_GamecoreConfig>(Cmd::GamecoreConfig, id, Mid(4))),
            R"({"dayProgress":0,"dayAcceptTimes":0,"progress":0,"acceptTimes":0,"rewards":[],"intervalTime":0})");
}

TEST_F(ClockinAndGamecoreTest, AOnceActivityPaysOnce) {
  std::int64_t id = NewPlayer();
  Net_CB_Reward reward = Read<Net_CB_Reward>(Cmd::GamecoreAccept, id, Mid(kGuide));
  EXPECT_EQ(Body(reward), R"({"rewards":[{"type":3,"num":30}]})");
  EXPECT_EQ(Player(id).fen, 30);
  // On a new day a daily limit would have cleared, so the refusal below can only come from the
  // once-ever rule.
  _now += kDay;
  std::string before = Snapshot(id);
  Outcome again = Run(Cmd::GamecoreAccept, id, Mid(kGuide));
  EXPECT_EQ(again.error, ServerError::NeedsAd);
  EXPECT_EQ(again.message, "奖励已经领取过了");
  EXPECT_EQ(Snapshot(id), before);
}

TEST_F(ClockinAndGamecoreTest, TheSignInCyclePaysEachDayInTurnOnceADay) {
  std::int64_t id = NewPlayer();
  std::vector<int> paid;
  // Four days through a cycle of three: 1, 2, 3 and then 1 again, 7 coins in all.
  for (int day = 0; day < 4; ++day) {
    paid.push_back(Read<Net_CB_Reward>(Cmd::GamecoreAccept, id, Mid(kActivitySign)).rewards->at(0).num);
    // Ten seconds later is still the same day, so the second claim meets the daily limit.
    _now += 10;
    EXPECT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kActivitySign)).message, "次数已经用完，请明日再来");
    // Stays at 1 after the refused claim, so only paid claims count.
    EXPECT_EQ(Read<Net_CB_GamecoreConfig>(Cmd::GamecoreConfig, id, Mid(kActivitySign)).dayProgress, 1);
    _now += kDay;
  }
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(Player(id).coins, 7);
}

TEST_F(ClockinAndGamecoreTest, TheActivityVideoWaitsBetweenClaimsAndNeedsAVideo) {
  std::int64_t id = NewPlayer();
  EXPECT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kActivityVideo)).message, "还需观看1次视频");
  WatchAds(id, 1);
  ASSERT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kActivityVideo)).error, ServerError::None);
  // One second short of the 60 second wait, which is the 1 in the message.
  _now += 59;
  std::string before = Snapshot(id);
  EXPECT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kActivityVideo)).message, "请在1秒后再进行领取");
  EXPECT_EQ(Snapshot(id), before);
  // Exactly 60 seconds is enough. No further video is watched: the one from before serves this
  // claim too.
  _now += 1;
  EXPECT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kActivityVideo)).error, ServerError::None);
  // Two claims use up the day.
  EXPECT_EQ(Read<Net_CB_GamecoreConfig>(Cmd::GamecoreConfig, id, Mid(kActivityVideo)).dayAcceptTimes, 0);
}

TEST_F(ClockinAndGamecoreTest, TheNewbieSignRewardWaitsForThePlansDays) {
  std::int64_t id = NewPlayer();
  // A day counts once a command of it went through; a refused one is rolled back whole.
  Read<Net_CB_GamecoreConfig>(Cmd::GamecoreConfig, id, Mid(kNewbieSign));
  // One day is counted and one is missing, so the plan asks for two.
  EXPECT_EQ(Run(Cmd::GamecoreAccept, id, Mid(kNewbieSign)).message, "签到天数不足，还差1天");
  _now += kDay;
  // No other command runs on the second day, so the claim itself counts that day before the check.
  EXPECT_EQ(Read<Net_CB_Reward>(Cmd::GamecoreAccept, id, Mid(kNewbieSign)).rewards->at(0).num, 100);
  EXPECT_EQ(Player(id).fen, 100);
}

TEST_F(ClockinAndGamecoreTest, AnUnknownActivityIsRefused) {
  std::int64_t id = NewPlayer();
  // The configuration of such an activity reads as empty without an error, but claiming it is an
  // error.
  EXPECT_EQ(Run(Cmd::GamecoreAccept, id, Mid(4)).error, ServerError::NeedsAd);
}

}  // namespace
}  // namespace iq_server::test
