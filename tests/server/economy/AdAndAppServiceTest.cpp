/*
 * Runs ad and app commands through the economy fixture and checks both the replies and the
 * counters left in storage. Player id 0 stands for a request without a player. Time is the
 * fixture's _now, which the tests move by hand; since ad counts are stored under a day key, moving
 * it a day selects a different counter.
 */
#include "server/economy/AdService.h"
#include "server/economy/AppService.h"

#include <gtest/gtest.h>

#include <set>

#include "protocol/records/Net_CB_PlayAD.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "server/Counters.h"
#include "server/economy/EconomyFixture.h"

namespace iq_server::test {
namespace {

class AdAndAppServiceTest : public EconomyTest {
protected:
  // Reads the stored value directly, so a test can tell an answered report from a counted one.
  std::int64_t Counter(std::int64_t id, std::string_view name, std::string_view period) {
    std::int64_t n = 0;
    _storage->Transact([&](StorageTx& tx) {
      n = tx.GetCounter(id, name, period).value;
      return ServerError::None;
    });
    return n;
  }
  std::int64_t AdsToday(std::int64_t id) { return Counter(id, counters::kAdsWatched, _clock.DayKey(_now)); }
};

TEST_F(AdAndAppServiceTest, EveryCommandOfTheGameHasAHandlerButTheAccountOnesAndThoseNeverSent) {
  // Commands in either set must have no handler in this table, and the others must have one. A
  // command added to kAllCmds therefore fails here until it is handled or listed.
  const std::set<Cmd> elsewhere = {Cmd::LoginGuest, Cmd::SystemConfig, Cmd::LoginWeChat, Cmd::LogOutWeChat,
                                   Cmd::InviteInput};
  const std::set<Cmd> neverSent = {Cmd::GetLevel, Cmd::GetEnergy, Cmd::EarnEnergy, Cmd::CostEnergy,
                                   Cmd::TaskDownloadComplete};
  for (Cmd cmd : kAllCmds) {
    bool expected = !elsewhere.contains(cmd) && !neverSent.contains(cmd);
    EXPECT_EQ(_table.Find(cmd) != nullptr, expected) << to_string(cmd);
  }
}

TEST_F(AdAndAppServiceTest, TheSwitchesComeFromTheConfigurationWithOrWithoutAPlayer) {
  // Switches are separate for each command even under the same key: isNotice is 2 in AppControl
  // and 1 in AppConfig.
  EXPECT_EQ(Run(Cmd::AppControl, 0).data, R"({"isNotice":2,"isRealname":1})");
  EXPECT_EQ(Run(Cmd::AppConfig, 0).data,
            R"({"isClean":2,"isNotice":1,"isLogout":1,"isRealname":2,"isPassive":1,"qqKey":"qq-123"})");
  EXPECT_EQ(Run(Cmd::PlayAd, 0).data, R"({"hasopen":1,"induceRate":5,"ecpm":2500,"waitTime":3,"screenRate":1500})");
  EXPECT_EQ(Run(Cmd::PlayerControl, 0).data, R"({"milepost":1,"newWin":1,"hasBougs":2,"growth":1,"production":2})");
}

TEST_F(AdAndAppServiceTest, TheNewPlayerRewardSwitchTurnsOffOnceTaken) {
  std::int64_t id = NewPlayer();
  EXPECT_EQ(Read<PlayerControl>(Cmd::PlayerControl, id).newWin, 1);
  // Claiming activity 10 is what moves newWin from 1 to 2.
  ASSERT_EQ(Run(Cmd::GamecoreAccept, id, R"({"mid":10,"type":0})").error, ServerError::None);
  EXPECT_EQ(Read<PlayerControl>(Cmd::PlayerControl, id).newWin, 2);
}

TEST_F(AdAndAppServiceTest, PlayerCommandsNeedAPlayer) {
  for (Cmd cmd : {Cmd::Upgrade, Cmd::WithDraw, Cmd::WatchAd, Cmd::TaskConfig}) {
    EXPECT_EQ(Run(cmd, 0).error, ServerError::UnknownSecret) << to_string(cmd);
  }
}

TEST_F(AdAndAppServiceTest, WatchedAdsCountUpToTheDayLimitAndOnlyWhenFarEnoughApart) {
  std::int64_t id = NewPlayer();
  WatchAds(id, 2);
  EXPECT_EQ(AdsToday(id), 2);
  // A report right after the last one is answered and not counted.
  _now += 9;
  // Success with an unchanged count: the game gets no error for reporting too soon.
  EXPECT_EQ(Run(Cmd::WatchAd, id, R"({"adid":"DoubleReward"})").error, ServerError::None);
  EXPECT_EQ(AdsToday(id), 2);
  // Two are counted already, so five more would make 7; the day limit holds the count at 5.
  WatchAds(id, 5);
  EXPECT_EQ(AdsToday(id), 5);
  // A new day starts again from none.
  _now += kDay;
  // Nothing was reset. The new day key simply has no count yet.
  EXPECT_EQ(AdsToday(id), 0);
  WatchAds(id, 1);
  EXPECT_EQ(AdsToday(id), 1);
}

TEST_F(AdAndAppServiceTest, ClicksAreCountedApartFromWatchedAds) {
  std::int64_t id = NewPlayer();
  // The same adid as in the watched-ad test, but DownloadAd raises ads.clicks and leaves the
  // watched count at 0.
  EXPECT_EQ(Run(Cmd::DownloadAd, id, R"({"adid":"DoubleReward"})").error, ServerError::None);
  EXPECT_EQ(AdsToday(id), 0);
  EXPECT_EQ(Counter(id, "ads.clicks", _clock.DayKey(_now)), 1);
}

TEST_F(AdAndAppServiceTest, ASiteNameTooLongIsRefused) {
  std::int64_t id = NewPlayer();
  // The pieces join into {"adid":"xxx..."} with 65 letters. The JSON is valid, so the refusal is
  // about length, and nothing is counted.
  EXPECT_EQ(Run(Cmd::WatchAd, id, platform::Cat(R"({"adid":")", std::string(65, 'x'), R"("})")).error,
            ServerError::BadBody);
  EXPECT_EQ(AdsToday(id), 0);
}

}  // namespace
}  // namespace iq_server::test
