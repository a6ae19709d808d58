/*
 * Drives the ad logic from both ends: tests request ads through PlayAD, then play the SDK's part
 * by sending its callbacks as JSON, and check who hears what. Requests wait under their site name
 * until a completion or failure resolves them. A rewarded completion also goes to the loopback
 * server, raises the count of viewed ads, may bring up an interstitial and refreshes data a little
 * later. Three records serve as evidence: the calls the SDK received, the commands the player
 * model sent and the requests that reached the server.
 */
#include "sdk/GL_AD_Logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/GL_GameEvent.h"
#include "net/GL_PlayerData.h"
#include "net/NetFixture.h"
#include "protocol/records/Net_ViewAD.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/Random.h"
#include "save/GL_CoreData.h"
#include "sdk/FF_Interstitial.h"
#include "sdk/GL_AD_Interface.h"
#include "sdk/RecordingSdk.h"
#include "tables/GameDataTable.h"

using iqtest::ServedReply;
using iqtest::ServedRequest;
using platform::Log;
using sdktest::FromSdk;

namespace {

// An SDK callback's payload for `site` of kind `type`.
std::string Report(const std::string& site, EADType type, const std::string& ecpm = "", const std::string& reqAdId = "") {
  SJson j;
  j.adSite = site;
  j.adType = static_cast<int>(type);
  j.adEcpm = ecpm;
  j.reqAdId = reqAdId;
  return platform::Json::Write(j);
}

// The ad logic with the recording SDK behind the bridge and the loopback game server in front: a
// test build, so the server reads the reports in clear.
class GL_AD_LogicTest : public nettest::NetFixture {
protected:
  // The order matters: the server handler and the SDK must be in place before Init, and the calls
  // made by Init are then dropped so that tests see only their own. The skip flag is cleared
  // because it would make PlayAD answer at once.
  void SetUp() override {
    NetFixture::SetUp();
    AppSetting::IsSkipAD = false;
    // Every request gets a success with empty data, so a test can let reports go out without
    // preparing answers.
    server.SetHandler([](const ServedRequest&) { return ServedReply::Json(R"({"code":200,"data":{}})"); });
    sdk.Register();
    GL_SDK::instance().Init();
    sdk.calls.clear();
    Comm().SetSendListener([this](Cmd cmd, const std::string&) { sent.push_back(cmd); });
  }
  // The skip flag is static and would otherwise carry over into the next test.
  void TearDown() override {
    AppSetting::IsSkipAD = false;
    NetFixture::TearDown();
  }

  static GL_AD_Logic& Ads() { return GL_AD_Logic::instance(); }
  static GL_PlayerData& Player() { return GL_PlayerData::instance(); }

  // A callback that appends what it hears to `into`.
  static std::function<void(bool)> Into(std::vector<bool>& into) {
    // The vector is held by reference and must outlive the pending request.
    return [&into](bool completed) { into.push_back(completed); };
  }
  // The ad sites of WatchAd (or DownloadAd) reports the server received.
  std::vector<std::string> ReportedSites(Cmd cmd) {
    // Waits until the network is idle, since a report still on its way would be missed. Requests
    // are matched by the path the table gives for the command.
    EXPECT_TRUE(PumpUntilIdle());
    const std::string path = GameDataTable::GetTableNetworkRequestData(static_cast<int>(cmd))->JointURL;
    std::vector<std::string> sites;
    for (const ServedRequest& r : server.Received()) {
      if (r.path != path) continue;
      auto body = platform::Json::Read<Net_ViewAD>(r.body);
      // A body that cannot be parsed fails the test and adds no site, so the list may then be
      // shorter than the number of requests.
      EXPECT_TRUE(body) << r.body;
      if (body) sites.push_back(body->adid);
    }
    return sites;
  }
  // How often the player model asked for `cmd`.
  size_t Count(Cmd cmd) { return static_cast<size_t>(std::count(sent.begin(), sent.end(), cmd)); }
  void GiveSystemConfig(int viewAds, CostState tier) {
    Net_CB_SystemConfig config;
    config.viewAds = viewAds;
    config.playerLayer = static_cast<int>(tier);
    Player().CB_SystemConfig(config);
  }
  void SetChance(int screenRate) {
    Net_CB_PlayAD config;
    // The rate is in ten-thousandths: 0 plays no interstitial, 2500 one in four on average, and
    // 10000 one after each rewarded ad.
    config.screenRate = screenRate;
    Player().CB_PlayAdConfig(config);
  }

  sdktest::RecordingSdk sdk;
  std::vector<Cmd> sent;
};

// [SECTION] Pending requests

TEST_F(GL_AD_LogicTest, TwoRequestsForOneSiteBeforeItCompletesRunOnlyTheSecondCallbackOnce) {
  std::vector<bool> first, second;
  Ads().PlayAD(GL_AD_Interface::AD_Reward_OpenRedPack, Into(first));
  // The second request takes the first one's place under the same site, so the first callback is
  // dropped without being told. The SDK is still asked both times.
  Ads().PlayAD(GL_AD_Interface::AD_Reward_OpenRedPack, Into(second));
  EXPECT_EQ(sdk.FirstArgsOf("displayAd"), (std::vector<std::string>{"OpenRedPack", "OpenRedPack"}));

  FromSdk("onAdPlayCompleted", Report("OpenRedPack", EADType::Reward));
  // By now nothing is pending, so this completion runs no callback.
  FromSdk("onAdPlayCompleted", Report("OpenRedPack", EADType::Reward));
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<bool>{true});
  EXPECT_EQ(Ads().PendingRequest("OpenRedPack"), nullptr);
  // Both completions were real ads watched, so both are reported.
  EXPECT_EQ(ReportedSites(Cmd::WatchAd), (std::vector<std::string>{"OpenRedPack", "OpenRedPack"}));
}

// A close only lowers the full-screen flag. It says nothing about whether the ad was watched, so
// the request stays pending and its callback hears neither true nor false until a newer request
// replaces it.
TEST_F(GL_AD_LogicTest, ClosingBeforeCompletionResolvesNothingAndTheNextRequestTakesOver) {
  std::vector<bool> first, second;
  Ads().PlayAD(GL_AD_Interface::AD_Reward_GetDoubleReward, Into(first));
  FromSdk("onAdImpressed", Report("GetDoubleReward", EADType::Reward, "1500"));
  EXPECT_TRUE(Ads().IsShowAD());
  FromSdk("onAdClosed", Report("GetDoubleReward", EADType::Reward));
  EXPECT_FALSE(Ads().IsShowAD());
  EXPECT_TRUE(first.empty());
  ASSERT_NE(Ads().PendingRequest("GetDoubleReward"), nullptr) << "the request waits for a completion or failure";

  Ads().PlayAD(GL_AD_Interface::AD_Reward_GetDoubleReward, Into(second));
  FromSdk("onAdPlayCompleted", Report("GetDoubleReward", EADType::Reward));
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, std::vector<bool>{true});
}

TEST_F(GL_AD_LogicTest, AShowFailureAnswersFalseOnceAndReportsNothing) {
  std::vector<bool> heard;
  GiveSystemConfig(3, CostState::Normal);
  Ads().PlayAD(GL_AD_Interface::AD_Reward_WithDrawCoin, Into(heard));
  FromSdk("onAdShowFailed", Report("WithDrawCoin", EADType::Reward));
  // The repeated failure and the one for an unknown site find no pending request and must pass
  // without effect.
  FromSdk("onAdShowFailed", Report("WithDrawCoin", EADType::Reward));
  FromSdk("onAdShowFailed", Report("NeverRequested", EADType::Reward));
  // Runs past the delay after which a completed ad refreshes the configuration, so that a wrong
  // refresh would be seen.
  Frames(20);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(Ads().PendingRequest("WithDrawCoin"), nullptr);
  EXPECT_TRUE(ReportedSites(Cmd::WatchAd).empty());
  EXPECT_EQ(Player().SystemConfig()->viewAds, 3);
  EXPECT_EQ(Count(Cmd::SystemConfig), 0u);
}

TEST_F(GL_AD_LogicTest, ACallbackMayAskForTheSameSiteAgain) {
  std::vector<bool> again;
  // The callback adds a new request while the old one is being resolved. The old entry must
  // therefore be gone before the callback runs, because removing it afterwards would delete the
  // new one.
  Ads().PlayAD(GL_AD_Interface::AD_Reward_TaskNormal, [&](bool) {
    Ads().PlayAD(GL_AD_Interface::AD_Reward_TaskNormal, Into(again));
  });
  FromSdk("onAdPlayCompleted", Report("TaskNormal", EADType::Reward));
  ASSERT_NE(Ads().PendingRequest("TaskNormal"), nullptr) << "the new request survives the old one's resolution";
  FromSdk("onAdPlayCompleted", Report("TaskNormal", EADType::Reward));
  EXPECT_EQ(again, std::vector<bool>{true});
}

TEST_F(GL_AD_LogicTest, AnEmptySiteAsksNothing) {
  std::vector<bool> heard;
  Ads().PlayAD("", Into(heard));
  EXPECT_TRUE(sdk.calls.empty());
  EXPECT_EQ(Ads().PendingRequest(""), nullptr);
}

TEST_F(GL_AD_LogicTest, WithSkippingTheCallbackHearsTrueBeforeTheSdkIsAskedAndNothingIsReported) {
  AppSetting::IsSkipAD = true;
  GiveSystemConfig(0, CostState::Normal);
  std::vector<size_t> displaysSeenByCallback;
  // The callback notes how many ads the SDK had been asked for at that moment. It sees 0, so it
  // ran inside PlayAD before the displayAd call that still follows.
  Ads().PlayAD(GL_AD_Interface::AD_Reward_NewbieSign, [&](bool completed) {
    EXPECT_TRUE(completed);
    displaysSeenByCallback.push_back(sdk.CallsOf("displayAd").size());
  });
  EXPECT_EQ(displaysSeenByCallback, std::vector<size_t>{0});
  EXPECT_EQ(sdk.FirstArgsOf("displayAd"), std::vector<std::string>{"NewbieSign"});
  Frames(20);
  EXPECT_TRUE(ReportedSites(Cmd::WatchAd).empty()) << "the made-up completion has no ad type";
  EXPECT_EQ(Player().SystemConfig()->viewAds, 0);
}

// [SECTION] A completed rewarded ad

TEST_F(GL_AD_LogicTest, ACompletedRewardedAdIsReportedCountedAndRefreshesAfterAShortDelay) {
  GiveSystemConfig(4, CostState::Normal);
  int growMoney = 0;
  GL_GameEvent::instance().RegisterEvent(EEventID::RefreshGrowMoney,
                                         EventCallBack::Keyed(this, "grow", [&](EventParamPtr) { ++growMoney; }));
  std::vector<bool> heard;
  Ads().PlayAD(GL_AD_Interface::AD_Reward_SignInReport, Into(heard));
  FromSdk("onAdPlayCompleted", Report("SignInReport", EADType::Reward, "", "req-9"));
  EXPECT_EQ(heard, std::vector<bool>{true});
  // The count goes from 4 to 5 at once, without waiting for the server. The refreshes checked
  // below come later.
  EXPECT_EQ(Player().SystemConfig()->viewAds, 5);
  EXPECT_EQ(GL_CoreData::instance()._adReqAdid(), "req-9");

  Frames(9);  // 0.25 s after the completion
  EXPECT_EQ(growMoney, 0);
  EXPECT_EQ(Count(Cmd::SystemConfig), 0u);
  // Nothing has happened after 9 frames, and by the 15th both refreshes have run exactly once.
  Frames(6);
  EXPECT_EQ(growMoney, 1);
  EXPECT_EQ(Count(Cmd::SystemConfig), 1u);
  EXPECT_EQ(ReportedSites(Cmd::WatchAd), std::vector<std::string>{"SignInReport"});
}

TEST_F(GL_AD_LogicTest, OnlyTheNormalTierOrNoTierRefreshesTheSystemConfiguration) {
  struct Case {
    std::optional<CostState> tier;
    size_t refreshes;
  };
  const Case cases[] = {
      {std::nullopt, 1},   {CostState::Normal, 1}, {CostState::Low, 0},
      {CostState::Middle, 0}, {CostState::High, 0},   {CostState::Vip, 0},
  };
  for (const Case& c : cases) {
    // A new player model for each case keeps the previous tier from leaking in. The case without a
    // tier depends on this, as it sets no configuration at all.
    GL_PlayerData::ResetInstanceForTests();
    sent.clear();
    if (c.tier) GiveSystemConfig(0, *c.tier);
    FromSdk("onAdPlayCompleted", Report("TaskRedPage", EADType::Reward));
    Frames(15);
    EXPECT_EQ(Count(Cmd::SystemConfig), c.refreshes) << (c.tier ? to_string(*c.tier) : "no tier");
  }
}

TEST_F(GL_AD_LogicTest, OnlyARewardedCompletionIsReportedAndFollowedUp) {
  GiveSystemConfig(2, CostState::Normal);
  // At 10000 an interstitial would be certain if the check ran, so its absence shows that the
  // check is skipped and is not a matter of luck.
  SetChance(10000);
  std::vector<bool> heard;
  Ads().PlayAD(GL_AD_Interface::AD_Interstitial_ChangePage, Into(heard));
  // Drops the displayAd call of the request itself, so that only a follow-up ad could appear.
  sdk.calls.clear();
  FromSdk("onAdPlayCompleted", Report("ChangePage", EADType::Interstitial));
  Frames(15);
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_TRUE(sdk.CallsOf("displayAd").empty()) << "no interstitial follows a non-rewarded ad";
  EXPECT_EQ(Player().SystemConfig()->viewAds, 2);
  EXPECT_EQ(Count(Cmd::SystemConfig), 0u);
  EXPECT_TRUE(ReportedSites(Cmd::WatchAd).empty());
}

// [SECTION] Interstitial check

TEST_F(GL_AD_LogicTest, TheInterstitialFollowsByTheConfiguredChance) {
  auto interstitialsAfter = [&](int chance, int completions) {
    SetChance(chance);
    sdk.calls.clear();
    // Calls the completion directly, with 1 as the number of the rewarded kind, so no request
    // needs to be pending.
    for (int i = 0; i < completions; ++i) Ads().RealAdPlayCompleted(SJson{"DoubleReward", 1, "", ""});
    return sdk.FirstArgsOf("displayAd");
  };
  Log::Capture capture;
  EXPECT_TRUE(interstitialsAfter(0, 20).empty());
  EXPECT_TRUE(capture.Contains("***** 当前不播放插屏广告"));
  EXPECT_EQ(interstitialsAfter(10000, 20), std::vector<std::string>(20, "AllDialog"));

  // In between, a draw from 0 to 9,999 decides: the interstitial plays when the draw is below the
  // chance, so a chance of n plays for exactly n of the 10,000 draws.
  platform::Random::Seed(4711);
  // The same seed gives the same draws twice: first counted here by hand, then used by the ad
  // logic. The two match only as long as each completion takes exactly one draw from the
  // generator.
  size_t expected = 0;
  for (int i = 0; i < 200; ++i) expected += platform::Random::Range(0, 10000) < 2500;
  platform::Random::Seed(4711);
  EXPECT_EQ(interstitialsAfter(2500, 200).size(), expected);
  EXPECT_GT(expected, 0u);
  EXPECT_LT(expected, 200u);

  // A draw equal to the chance is one too many.
  platform::Random::Seed(4711);
  const int draw = platform::Random::Range(0, 10000);
  // With a draw of 0 the next check would use a chance of 0, which is the switched-off case and
  // not the comparison meant here.
  ASSERT_GT(draw, 0);
  platform::Random::Seed(4711);
  EXPECT_TRUE(interstitialsAfter(draw, 1).empty()) << "a chance of " << draw << " against the draw " << draw;
  platform::Random::Seed(4711);
  // A chance of draw + 1 is the smallest that plays for this draw, so the two checks together fix
  // the limit on both sides.
  EXPECT_EQ(interstitialsAfter(draw + 1, 1).size(), 1u);
}

// [SECTION] Impressions, clicks and the full-screen flag

TEST_F(GL_AD_LogicTest, ARewardedImpressionStoresTheEcpmInHundredths) {
  struct Case {
    const char* ecpm;
    float stored;
    bool isEcpm;
  };
  // The text is divided by 100, so "3000" is stored as 30 and "12.5" as 0.125, and text that is no
  // number gives 0. IsEcpm needs more than 30: exactly 30 is false, 30.01 is true.
  const Case cases[] = {{"3000", 30.0f, false}, {"3001", 30.01f, true}, {"12.5", 0.125f, false}, {"n/a", 0, false}};
  for (const Case& c : cases) {
    FromSdk("onAdImpressed", Report("DoubleReward", EADType::Reward, c.ecpm));
    EXPECT_FLOAT_EQ(GL_CoreData::instance()._adECPM(), c.stored) << c.ecpm;
    EXPECT_EQ(GL_CoreData::instance().IsEcpm(), c.isEcpm) << c.ecpm;
  }
  // Other kinds leave the stored value alone.
  GL_CoreData::instance().SetECPM("4000");
  FromSdk("onAdImpressed", Report("AllDialog", EADType::Interstitial, "100"));
  // The 40 comes from "4000" / 100. Had the interstitial's "100" been stored, this would read 1.
  EXPECT_FLOAT_EQ(GL_CoreData::instance()._adECPM(), 40.0f);
}

TEST_F(GL_AD_LogicTest, TheFullScreenFlagFollowsImpressionAndCloseOfFullScreenKindsOnly) {
  struct Case {
    EADType type;
    bool fullScreen;
  };
  const Case cases[] = {{EADType::Reward, true},  {EADType::Interstitial, true}, {EADType::Splash, true},
                        {EADType::Native, false}, {EADType::Banner, false},      {EADType::None, false}};
  for (const Case& c : cases) {
    FromSdk("onAdImpressed", Report("Any", c.type, "100"));
    EXPECT_EQ(Ads().IsShowAD(), c.fullScreen) << to_string(c.type);
    // A rewarded impression raises the flag whatever the kind under test did, so the close that
    // follows has something to lower. For a banner the flag stays true, for a splash it becomes
    // false.
    FromSdk("onAdImpressed", Report("Any", EADType::Reward, "100"));
    FromSdk("onAdClosed", Report("Any", c.type));
    EXPECT_EQ(Ads().IsShowAD(), !c.fullScreen) << "a close of " << to_string(c.type);
    // Lowers the flag again so that the next case starts without it.
    FromSdk("onAdClosed", Report("Any", EADType::Reward));
  }
}

TEST_F(GL_AD_LogicTest, AClickOnARewardedAdIsReported) {
  FromSdk("onAdClicked", Report("ActivityVideo", EADType::Reward));
  FromSdk("onAdClicked", Report("LevelReward", EADType::Native));
  FromSdk("onAdClicked", Report("AllDialog", EADType::Interstitial));
  // Three clicks are sent, but only the rewarded one may reach the server.
  EXPECT_EQ(ReportedSites(Cmd::DownloadAd), std::vector<std::string>{"ActivityVideo"});
}

TEST_F(GL_AD_LogicTest, TheFacadeForwardsItsCallsToTheSdk) {
  EXPECT_FALSE(GL_AD_Interface::instance().IsAvailableAD(EADType::Reward)) << "an SDK that answers nothing";
  // Answers set here are used by the next call, so the same query now returns true.
  sdk.answers["adAvailable"] = [](const auto&) { return platform::JavaValue(true); };
  EXPECT_TRUE(GL_AD_Interface::instance().IsAvailableAD(EADType::Splash));
  GL_AD_Interface::instance().CloseNativeAd();
  GL_AD_Interface::instance().CloseBannerAd();
  Ads().Vibrate(300, 1);
  EXPECT_EQ(sdk.Methods(),
            (std::vector<std::string>{"adAvailable", "adAvailable", "closeNativeAd", "closeBannerAd", "runShake"}));
  // Entry 1 is the second query, the one for the splash ad. The kind crosses the bridge as its
  // number, 5.
  EXPECT_EQ(sdk.CallsOf("adAvailable")[1].args, std::vector<platform::JavaValue>{5});
}

// [SECTION] Tap-count interstitial

TEST_F(GL_AD_LogicTest, EveryTenthReleasePlaysTheInterstitialAndARedPacketTakesATapBackNearIt) {
  FF_Interstitial& taps = FF_Interstitial::instance();
  taps.Init();
  // Returns the total number of ads since the test began, not the number this sweep caused. The
  // expectations below therefore read as running totals.
  auto sweep = [&](int n) {
    for (int i = 0; i < n; ++i) taps.Sweep();
    return sdk.FirstArgsOf("displayAd").size();
  };
  EXPECT_EQ(sweep(9), 0u);
  EXPECT_EQ(sweep(1), 1u);
  EXPECT_EQ(sdk.FirstArgsOf("displayAd"), std::vector<std::string>{"AllDialog"});
  EXPECT_EQ(taps.OnclickTimes(), 0);

  struct Case {
    int before, after;
  };
  // Only a count of 9, one release before the ad, is taken back by one. The others stay as they
  // are, and 0 does not go negative. No case reaches ten releases, so the total of ads stays at 1.
  for (Case c : {Case{9, 8}, Case{8, 8}, Case{3, 3}, Case{0, 0}}) {
    taps.Init();
    sweep(c.before);
    taps.Minus();
    EXPECT_EQ(taps.OnclickTimes(), c.after) << "from " << c.before;
  }
  taps.Init();
  sweep(9);
  taps.Minus();
  // Nine releases less one leave 8, so the next makes 9 and plays nothing. The one after that is
  // the tenth, and the total becomes 2.
  EXPECT_EQ(sweep(1), 1u) << "the ad waits one release longer";
  EXPECT_EQ(sweep(1), 2u);
}

}  // namespace
