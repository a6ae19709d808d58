// The game's SDK bridge over the real desktop SDK, as the game program wires them: every call the
// bridge makes finds its method, and the desktop SDK's answers reach the game's hooks.

#include <gmock/gmock.h>

#include <fstream>

#include "desktop_sdk/DesktopSdk.h"
#include "desktop_sdk/NoticeBoard.h"
#include "protocol/WeChatCode.h"
#include "net/NetFixture.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_SDK.h"
#include "support/ScratchDir.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Installs the desktop SDK under the class name the bridge looks for, with its files in a scratch
// directory. Instant ads and allowed logins let it answer without anyone at the screen, so a test
// only has to run a few frames.
class DesktopSdkBridgeTest : public nettest::NetFixture {
protected:
  void SetUp() override {
    NetFixture::SetUp();
    // Set after the base SetUp, so that this value is the one in force when the SDK is installed.
    AppSetting::IsTestHost = false;
    desktop_sdk::SdkSettings settings;
    settings.adMode = "instant";
    settings.loginMode = "allow";
    desktop = desktop_sdk::DesktopSdk::Install(GL_SDK::EntryClassName, settings, dir.Path());
    // The SDK must be installed before Init, as the bridge looks for its entry class by name.
    Sdk().Init();
  }
  void TearDown() override {
    desktop.reset();
    NetFixture::TearDown();
  }
  static GL_SDK& Sdk() { return GL_SDK::instance(); }

  // Declared before `desktop` so that the directory is destroyed after the SDK that writes into
  // it.
  ScratchDir dir;
  std::shared_ptr<desktop_sdk::DesktopSdk> desktop;
  platform::Log::Capture log;
};

// Many of these calls return nothing that could be checked. The proof is the captured log, where
// the bridge reports a missing method, a missing receiver or an argument of the wrong type.
TEST_F(DesktopSdkBridgeTest, EveryCallOfTheBridgeFindsItsMethod) {
  ASSERT_TRUE(Sdk().HasSdk());
  GL_SDK& sdk = Sdk();
  sdk.SetRequestTarget("POST", "/api/v1/config/system");
  EXPECT_NE(sdk.GetHttpBody("{}"), "");
  EXPECT_NE(sdk.GetAuthorization(), "");
  // Text that cannot be read as a reply gives an empty string, not an error.
  EXPECT_EQ(sdk.GetResponseBody("not a reply"), "");
  EXPECT_NE(sdk.GetCommonInfo(), "");
  EXPECT_EQ(sdk.GetAppVersion(), "1.0.1");
  EXPECT_EQ(sdk.GetDeviceGAID(), desktop->Device().DeviceId());
  EXPECT_EQ(sdk.GetProductName(), "成语小秀才");
  EXPECT_NE(sdk.GetCompany(), "");
  EXPECT_NE(sdk.GetSystemVersion(), "android 4.3.0");
  sdk.SetUserSecret("us-1");
  sdk.Login("wechat", [](const std::optional<std::string>&) {});
  sdk.GameClear();
  EXPECT_TRUE(sdk.IsAvailableAD(EADType::Reward));
  sdk.DisplayAd("DoubleReward");
  sdk.CloseNativeAd();
  sdk.CloseBannerAd();
  sdk.EntryAdScene(1000000);
  sdk.PopUp();
  sdk.HideSplash();
  sdk.RequestAdPermissions(true);
  sdk.LogEvent("LoginResult", "");
  sdk.Vibrate(300, 1);
  EXPECT_NE(sdk.GetEvaluate(), GL_SDK::StoreUrl);
  sdk.CoolDown(3);
  EXPECT_FALSE(sdk.CheckCalendarPermission());
  sdk.RequestCalendarPermission("提醒", "明天");
  sdk.JoinQGroup("key");
  sdk.GameShareOlmet();
  sdk.GameShare();
  sdk.InstallApk("/tmp/x.apk");
  sdk.SendNotification(1, "t", "m", 0, 0, 0, "", 0, 0);
  sdk.CanceNotification(1);
  // Answers from the SDK arrive on later frames, so these must pass before the log is searched for
  // messages without a receiver.
  Frames(2);
  EXPECT_FALSE(log.Contains("JavaBridge:")) << "a call found no method, or a message no receiver";
  EXPECT_FALSE(log.Contains("should be")) << "a call passed an argument of another type than the SDK's";
  EXPECT_FALSE(log.Contains("打开QQ群失败"));
}

TEST_F(DesktopSdkBridgeTest, EachAdWatchedToTheEndPaysTheSiteThatAskedForIt) {
  std::vector<std::string> got;
  // Each callback keeps its own copy of the site name, so the entries show which request was paid
  // and in what order.
  auto record = [&got](std::string site) {
    return [&got, site](bool done) { got.push_back(site + (done ? " paid" : " not paid")); };
  };
  GL_AD_Logic::instance().PlayAD("GetDoubleReward", record("GetDoubleReward"));
  // The first ad must finish before the second is requested, or the order of the results would not
  // be certain.
  Frames(2);
  GL_AD_Logic::instance().PlayAD("OpenRedPack", record("OpenRedPack"));
  Frames(2);
  EXPECT_THAT(got, ElementsAre("GetDoubleReward paid", "OpenRedPack paid"));
  EXPECT_FALSE(GL_AD_Logic::instance().IsShowAD()) << "the ad closed again";
}

TEST_F(DesktopSdkBridgeTest, AWeChatLoginHandsTheGameACodeTheServerAccepts) {
  std::optional<std::string> code;
  Sdk().Login("wechat", [&code](const std::optional<std::string>& c) { code = c; });
  Frames(1);
  ASSERT_TRUE(code.has_value());
  // The code is checked with the key file that the desktop SDK itself wrote, against the current
  // time. The device id inside must be the one the bridge reports.
  auto claims = protocol::VerifyWeChatCode(protocol::WrapKeys::LoadFile(desktop->KeyFile()).value(), *code,
                                              std::time(nullptr));
  ASSERT_TRUE(claims) << claims.error();
  EXPECT_EQ(claims->deviceId, Sdk().GetDeviceGAID());
  std::ifstream lines(desktop->AnalyticsFile());
  // The analytics file holds one event per line, so counting lines counts events.
  std::string line;
  int events = 0;
  while (std::getline(lines, line)) ++events;
  EXPECT_EQ(events, 2) << "the WeChat click and the login result";
}

TEST_F(DesktopSdkBridgeTest, TheLateCommonInformationReachesTheGameRoot) {
  std::vector<std::string> payloads;
  // The hook is set before GetCommonInfo is called, so a payload that follows is not lost. It
  // holds a reference to the local vector.
  SdkHooks::ipCallback = [&payloads](const std::string& p) { payloads.push_back(p); };
  Net_RequesetCommon info;
  ASSERT_TRUE(platform::Json::Read(Sdk().GetCommonInfo(), info));
  EXPECT_EQ(info.deSecret, desktop->Device().DeviceId());
  EXPECT_EQ(info.cityId, "");
  // The first answer has no city yet. The rest arrives some frames later as exactly one payload,
  // and merging it fills the empty fields of the same record.
  Frames(40);
  ASSERT_EQ(payloads.size(), 1u);
  ASSERT_TRUE(GL_SDK::MergeIpCallback(info, payloads[0]));
  EXPECT_EQ(info.cityId, "440300");
  EXPECT_FALSE(info.shuSecret.empty());
  EXPECT_FALSE(info.planId.empty());
}

}  // namespace
