/*
 * Drives the ad side of the desktop SDK the way the game does, through named bridge calls, and
 * checks both the messages sent back and the overlay on screen. A test starts the SDK with instant
 * or manual settings, calls displayAd with a site name, and steps frames, because messages reach
 * the inbox on a later frame. Reports then empties the inbox into short strings, so each check
 * sees just what came since the one before. Overlays are looked up and tapped through TestDriver.
 * A second fixture at the end builds the SDK's view templates and watches the log.
 */
#include "desktop_sdk/AdPlayer.h"

#include <gmock/gmock.h>

#include "SdkFixture.h"
#include "desktop_sdk/AdOverlay.h"
#include "protocol/sdk/EADType.h"
#include "protocol/sdk/SJson.h"
#include "protocol/sdk/SSessId.h"
#include "desktop_sdk/SdkView.h"
#include "platform/base/Cat.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using ::testing::ElementsAre;

namespace sdktest {
namespace {

class AdPlayerTest : public SdkFixture {
protected:
  // Every ad message since the last call, as "callback site type".
  std::vector<std::string> Reports() {
    std::vector<std::string> out;
    for (const Message& m : Take()) {
      SJson ad = Read<SJson>(m.text);
      // A finished rewarded video, for example, reads "onAdClosed DoubleReward 1": the callback,
      // the site and the number of the ad type.
      out.push_back(platform::Cat(m.method, " ", ad.adSite, " ", ad.adType));
    }
    return out;
  }
  desktop_sdk::AdOverlay* Playing() { return sdk->Ads().Playing(); }
};

TEST_F(AdPlayerTest, InstantModeReportsAFullScreenAdWholeOnTheNextFrameAndShowsNothing) {
  // In instant mode the whole life of the ad is queued by the one call, so a single frame delivers
  // all three messages and no overlay is ever left to close.
  Start(Instant());
  Call("displayAd", {"DoubleReward"});
  EXPECT_TRUE(inbox.empty());  // bridge messages arrive on a later frame, as Java callbacks do
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdImpressed DoubleReward 1", "onAdPlayCompleted DoubleReward 1",
                                     "onAdClosed DoubleReward 1"));
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_EQ(platform::TestDriver::Find("*/SdkAdOverlay"), nullptr);
}

TEST_F(AdPlayerTest, EachAdCarriesItsEcpmAndAnIdOfItsOwn) {
  desktop_sdk::SdkSettings s = Instant();
  // Equal bounds leave the draw just one possible value, so the text can be compared exactly; it
  // carries two decimals.
  s.adEcpmMin = s.adEcpmMax = 1234.5;
  Start(s);
  Call("displayAd", {"AllDialog"});
  Call("displayAd", {"Splash"});
  Frames(1);
  std::vector<Message> got = Take();
  // Two ads with three reports each: entries 0 to 2 belong to the first ad and 3 to 5 to the
  // second.
  ASSERT_EQ(got.size(), 6u);
  SJson first = Read<SJson>(got[0].text), second = Read<SJson>(got[3].text);
  EXPECT_EQ(first.adType, static_cast<int>(EADType::Interstitial));
  EXPECT_EQ(second.adType, static_cast<int>(EADType::Splash));
  EXPECT_EQ(first.adEcpm, "1234.50");
  EXPECT_FALSE(first.reqAdId.empty());
  EXPECT_NE(first.reqAdId, second.reqAdId);
  // The three reports of one ad name the same ad.
  EXPECT_EQ(Read<SJson>(got[2].text).reqAdId, first.reqAdId);
}

TEST_F(AdPlayerTest, TheEcpmIsDrawnInsideTheSettingsRange) {
  desktop_sdk::SdkSettings s = Instant();
  s.adEcpmMin = 1000;
  s.adEcpmMax = 1010;
  Start(s);
  // An instant ad does not block the next one, so all 20 can be requested within one frame. Both
  // ends of the range count as inside it.
  for (int i = 0; i < 20; ++i) Call("displayAd", {"DoubleReward"});
  Frames(1);
  for (const Message& m : Take()) {
    double ecpm = std::stod(Read<SJson>(m.text).adEcpm);
    EXPECT_GE(ecpm, 1000);
    EXPECT_LE(ecpm, 1010);
  }
}

TEST_F(AdPlayerTest, FailModeAndUnknownSitesFailToShowAndAreNotAvailable) {
  desktop_sdk::SdkSettings s = Instant();
  s.adMode = "fail";
  Start(s);
  // The value given to AsBool is the opposite of the expected answer, so a call that yields no
  // bool cannot pass by its fallback.
  EXPECT_FALSE(Call("adAvailable", {1}).AsBool(true));
  Call("displayAd", {"DoubleReward"});
  Call("displayAd", {"LoginPage"});
  // Back in instant mode a known site would succeed, so the last failure can come from the unknown
  // name alone. It is reported with type 0.
  sdk->Ads().SetMode(desktop_sdk::AdMode::Instant);
  Call("displayAd", {"NoSuchSite"});
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdShowFailed DoubleReward 1", "onAdShowFailed LoginPage 4",
                                     "onAdShowFailed NoSuchSite 0"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "NoSuchSite"));
}

TEST_F(AdPlayerTest, AvailabilityFollowsTheKindAndTheModeAndWhatIsPlaying) {
  Start(Manual());
  struct Case {
    int type;
    bool available;
  };
  // Types 1 to 5 are the real kinds; 0 and 6 probe the values on either side and -1 a negative
  // one.
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, true}, Case{5, true},
                 Case{6, false}, Case{-1, false}})
    EXPECT_EQ(Call("adAvailable", {c.type}).AsBool(!c.available), c.available) << "type " << c.type;
  Call("displayAd", {"DoubleReward"});
  // While a video plays no other full-screen ad can show; strips still can.
  EXPECT_FALSE(Call("adAvailable", {2}).AsBool(true));
  EXPECT_TRUE(Call("adAvailable", {4}).AsBool(false));
}

TEST_F(AdPlayerTest, AManualVideoCountsDownThenPaysOutThenClosesWhenThePersonTapsClose) {
  Start(Manual());
  Call("displayAd", {"OpenRedPack"});
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdImpressed OpenRedPack 1"));
  ASSERT_NE(Playing(), nullptr);
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdCountdown", "5 秒后可获得奖励"));
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdKind", "激励视频"));
  EXPECT_FALSE(platform::TestDriver::ExpectActive("SdkAdOverlay/Video/SdkAdClose"));

  Seconds(2);
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdCountdown", "3 秒后可获得奖励"));
  // Close answers false and changes nothing while seconds remain; the messages checked further
  // down show that no onAdClosed was sent.
  EXPECT_FALSE(Playing()->Close());  // no way out before the countdown has run
  // This brings the video to about 4.9 s, just short of its 5 s; the 0.2 s after it crosses the
  // end, and the reward is reported without any tap.
  Seconds(2.9f);
  EXPECT_TRUE(Reports().empty());
  Seconds(0.2f);
  EXPECT_THAT(Reports(), ElementsAre("onAdPlayCompleted OpenRedPack 1"));
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdCountdown", "奖励已到账"));

  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkAdClose"));
  // The tap queues onAdClosed, which like other messages needs a frame to arrive.
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdClosed OpenRedPack 1"));
  EXPECT_EQ(Playing(), nullptr);
  EXPECT_EQ(platform::TestDriver::Find("*/SdkAdOverlay"), nullptr);
  // The next ad may play now.
  EXPECT_TRUE(Call("adAvailable", {1}).AsBool(false));
}

TEST_F(AdPlayerTest, TheCountdownFollowsTheSettingAndRealTime) {
  desktop_sdk::SdkSettings s = Manual();
  s.adSeconds = 1;
  Start(s);
  platform::Time::SetTimeScale(0);  // a paused game does not stop the video
  Call("displayAd", {"AllDialog"});
  Frames(1);
  // An interstitial pays no reward, so its text speaks of closing, where the rewarded video speaks
  // of the reward.
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdCountdown", "1 秒后可关闭"));
  Seconds(1);
  // The inbox was not read after the first frame, so the impression is still in it, ahead of the
  // completion.
  EXPECT_THAT(Reports(), ElementsAre("onAdImpressed AllDialog 2", "onAdPlayCompleted AllDialog 2"));
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdCountdown", "广告播放完毕"));
}

TEST_F(AdPlayerTest, TheDetailButtonReportsAClickEachTime) {
  Start(Manual());
  Call("displayAd", {"DoubleReward"});
  Frames(1);
  // Throws away the impression, so that the clicks stand alone in the next report.
  Take();
  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkAdDetail"));
  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkAdDetail"));
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdClicked DoubleReward 1", "onAdClicked DoubleReward 1"));
}

TEST_F(AdPlayerTest, TheVideoCoversEveryFormAndTakesTheirTaps) {
  // A game form at a high sorting order, with a button in the middle of the screen.
  platform::GameObject* form = platform::GameObject::Create("Form");
  form->AddComponent<platform::Canvas>()->SetSortingOrder(1999);
  platform::GameObject* button = platform::GameObject::Create("Button", form);
  button->Rect().SetSizeDelta({300, 300});
  button->AddComponent<platform::Image>();
  int clicks = 0;
  button->AddComponent<platform::Button>()->OnClick() += [&clicks] { ++clicks; };
  Start(Manual());
  Frames(1);
  // This tap has to succeed first: it proves the button can be reached, so the later refusal is
  // down to the video. The click count staying at 1 confirms that the second tap never got
  // through.
  ASSERT_TRUE(platform::TestDriver::Tap("Form/Button"));
  Call("displayAd", {"DoubleReward"});
  Frames(1);
  platform::Result<void> tap = platform::TestDriver::Tap("Form/Button");
  EXPECT_FALSE(tap);
  EXPECT_THAT(tap.error(), ::testing::HasSubstr("covered"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(AdPlayerTest, ASecondFullScreenAdWhileOnePlaysFailsToShow) {
  Start(Manual());
  Call("displayAd", {"DoubleReward"});
  Call("displayAd", {"AllDialog"});
  Frames(1);
  // The second request fails at once and is not queued behind the first; the video already playing
  // keeps its overlay.
  EXPECT_THAT(Reports(), ElementsAre("onAdImpressed DoubleReward 1", "onAdShowFailed AllDialog 2"));
  EXPECT_EQ(platform::TestDriver::Find("*/SdkAdOverlay")->GetComponent<desktop_sdk::AdOverlay>(), Playing());
}

TEST_F(AdPlayerTest, TheNextVideoShowsTheFloatingRewardLineOnce) {
  Start(Manual());
  Call("showFloatingRewardMsg", {"观看完成视频可获取奖励", false});
  Call("displayAd", {"DoubleReward"});
  Frames(1);
  EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkAdRewardHint", "观看完成视频可获取奖励"));
  // 5.1 s runs out the 5 s countdown, after which the close button can be tapped.
  Seconds(5.1f);
  ASSERT_TRUE(platform::TestDriver::Tap("*/SdkAdClose"));
  Call("displayAd", {"DoubleReward"});
  Frames(1);
  // The first video used up the line, so the second shows no hint although showFloatingRewardMsg
  // was not called to clear it.
  EXPECT_FALSE(platform::TestDriver::ExpectActive("*/SdkAdRewardHint"));
}

TEST_F(AdPlayerTest, BannerAndNativeStripsShowUntilTheGameClosesThem) {
  Start(Manual());
  Call("displayAd", {"LoginPage"});
  Call("displayAd", {"LevelReward"});
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdImpressed LoginPage 4", "onAdImpressed LevelReward 3"));
  ASSERT_NE(sdk->Ads().Strip(EADType::Banner), nullptr);
  ASSERT_NE(sdk->Ads().Strip(EADType::Native), nullptr);
  EXPECT_TRUE(platform::TestDriver::ExpectText("SdkBannerAd/Strip/SdkBannerKind", "横幅广告 · 广告位 LoginPage"));

  // Another banner replaces the first one in its place.
  Call("displayAd", {"CoinSign"});
  Call("closeNativeAd");
  Call("closeNativeAd");  // nothing left to close
  Frames(1);
  // The old banner is closed before the new one is reported as shown. The second closeNativeAd
  // adds no message, since the strip had already gone.
  EXPECT_THAT(Reports(), ElementsAre("onAdClosed LoginPage 4", "onAdImpressed CoinSign 4", "onAdClosed LevelReward 3"));
  EXPECT_EQ(sdk->Ads().Strip(EADType::Native), nullptr);
  Call("closeBannerAd");
  Frames(1);
  EXPECT_THAT(Reports(), ElementsAre("onAdClosed CoinSign 4"));
  EXPECT_EQ(platform::TestDriver::Find("*/SdkBannerAd"), nullptr);
}

TEST_F(AdPlayerTest, StripsLetTouchesThroughToTheFormsUnderThem) {
  platform::GameObject* form = platform::GameObject::Create("Form");
  form->AddComponent<platform::Canvas>();
  platform::GameObject* button = platform::GameObject::Create("Bottom", form);
  // Anchored and pivoted at the bottom centre, the button fills the 80 units that start 20 above
  // the lower edge.
  button->Rect().SetAnchors({0.5f, 0}, {0.5f, 0});
  button->Rect().SetPivot({0.5f, 0});
  button->Rect().SetAnchoredPosition({0, 20});
  button->Rect().SetSizeDelta({300, 80});
  button->AddComponent<platform::Image>();
  int clicks = 0;
  button->AddComponent<platform::Button>()->OnClick() += [&clicks] { ++clicks; };
  Start(Manual());
  Call("displayAd", {"LoginPage"});
  Frames(1);
  // Tap refuses a covered target, so its success shows that the banner does not take the touch.
  ASSERT_TRUE(platform::TestDriver::Tap("Form/Bottom"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sdktest

namespace sdktest {
namespace {

class SdkTemplatesTest : public SdkFixture {};

TEST_F(SdkTemplatesTest, EveryTemplateOfTheSdkBuildsWithoutAComplaint) {
  for (const char* path :
       {"DesktopSdk/AdOverlay", "DesktopSdk/WeChatAuth", "DesktopSdk/Notice", "DesktopSdk/BannerAd"}) {
    // Clearing the log here ties the counts to the template of this turn, and the frame after the
    // build lets complaints from its first update count as well.
    log.Clear();
    platform::GameObject* root = desktop_sdk::SdkView::Build(path, nullptr);
    ASSERT_NE(root, nullptr) << path;
    Frames(1);
    EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0u)
        << path << ": " << (log.Lines().empty() ? "" : log.Lines().front().text);
    platform::GameObject::Destroy(root);
  }
}

}  // namespace
}  // namespace sdktest
