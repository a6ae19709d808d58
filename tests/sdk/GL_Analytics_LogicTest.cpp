/*
 * Checks what an analytics send becomes at the Java bridge: one logEvent call with an empty name
 * first and the event id second. RecordingSdk takes the SDK's place and keeps the calls, so a test
 * registers it, initialises GL_SDK, drops the calls that start-up made, and then sends and
 * compares. The enum test needs no SDK and holds the enum against its id table. The last test
 * sends before an SDK is present and shows that those events do not turn up later.
 */
#include "sdk/GL_Analytics_Logic.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "platform/JavaBridge.h"
#include "sdk/AnalyticsEvents.h"
#include "sdk/RecordingSdk.h"
#include "platform/base/Log.h"

namespace {

class GL_Analytics_LogicTest : public coretest::CoreFixture {
protected:
  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    CoreFixture::SetUp();
  }
  void TearDown() override {
    // The registered table's handlers point into the sdk member, so the registration has to go
    // before that member is destroyed with the fixture.
    CoreFixture::TearDown();
    platform::JavaBridge::ClearForTests();
  }
  void WithSdk() {
    sdk.Register();
    GL_SDK::instance().Init();
    // Init itself calls getInstance and setContext; without this they would count as calls of the
    // test.
    sdk.calls.clear();
  }
  static GL_Analytics_Logic& Analytics() { return GL_Analytics_Logic::instance(); }

  sdktest::RecordingSdk sdk;
};

TEST_F(GL_Analytics_LogicTest, EachSendIsOneLogEventWithTheEmptyNameFirst) {
  WithSdk();
  struct Case {
    std::function<void()> send;
    std::string id;
  };
  // An extra argument ends up at the end of the id: 3 gives 7_qiandao_033 and "_x" gives
  // tixian_0.38_anjian_x. Text sent in place of a type is used as the id itself.
  const Case cases[] = {
      {[] { Analytics().SendLogEvent(EAnalyticsType::ActiveGame); }, "jihuoxinxi_anjian_01"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::LoginResult); }, "LoginResult"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::AppConfigResult); }, "AppConfigRusult"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::SessIdSend); }, "SessIdSend"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::SessIdCallback); }, "SessIdCallback"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::GetReward7, 3); }, "7_qiandao_033"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::WithDrawLow, std::string("_x")); }, "tixian_0.38_anjian_x"},
      {[] { Analytics().SendLogEvent("CompleteLevel" + std::to_string(12)); }, "CompleteLevel12"},
      {[] { Analytics().SendLogEvent(EAnalyticsType::MoneyPoolVideoFail); }, "tcaishen_bofangchenggong_01"},
  };
  for (const Case& c : cases) {
    sdk.calls.clear();
    c.send();
    EXPECT_EQ(sdk.calls, (std::vector<sdktest::JavaCall>{{"logEvent", {"", c.id}}})) << c.id;
  }
}

TEST_F(GL_Analytics_LogicTest, EveryMemberHasAnIdAndOnlyTheSessionIdEventsTravelByName) {
  const auto& table = AnalyticsEvents::stores();
  // Two members have no row; the loop requires a member without a row to use its own name as id.
  EXPECT_EQ(table.size(), static_cast<size_t>(kAnalyticsTypeCount - 2));
  std::map<std::string, std::vector<std::string>> membersById;
  for (int i = 0; i < kAnalyticsTypeCount; ++i) {
    auto type = static_cast<EAnalyticsType>(i);
    const std::string name = to_string(type);
    // to_string falls back to the number for a value without a name, as the last check of this
    // test shows with the count.
    EXPECT_NE(name, std::to_string(i)) << "member " << i << " has no name";
    const std::string id = GL_Analytics_Logic::GetAnalyticsData(type);
    EXPECT_FALSE(id.empty()) << name;
    if (!table.count(type)) {
      EXPECT_EQ(id, name);
    }
    // Names are collected in enum order, which the expected lists below rely on.
    membersById[id].push_back(name);
  }
  EXPECT_EQ(GL_Analytics_Logic::GetAnalyticsData(EAnalyticsType::SessIdSend), "SessIdSend");
  // The activity events share their ids with the answer activity's; the back end counts them together.
  EXPECT_EQ(membersById["kanshipinyouqian_01"], (std::vector<std::string>{"ActivityVideoClick", "ActivityAnswerClick"}));
  EXPECT_EQ(membersById["kanshipinyouqian_03"],
            (std::vector<std::string>{"ActivityVideoPlayEnd", "ActivityAnswerRedCloseGet"}));
  EXPECT_EQ(to_string(static_cast<EAnalyticsType>(kAnalyticsTypeCount)), std::to_string(kAnalyticsTypeCount));
}

TEST_F(GL_Analytics_LogicTest, WithoutTheSdkEventsAreDroppedNotKeptForLater) {
  {
    platform::Log::Capture capture;
    GL_SDK::instance().Init();
    EXPECT_TRUE(capture.Contains(platform::LogLevel::Warning, "running without it"));
  }
  ASSERT_FALSE(GL_SDK::instance().HasSdk());
  Analytics().SendLogEvent(EAnalyticsType::ActiveGame);
  Analytics().SendLogEvent(EAnalyticsType::GetReward7, 3);
  Analytics().SendLogEvent("CompleteLevel12");
  WithSdk();
  Analytics().SendLogEvent(EAnalyticsType::LevelUp);
  // LevelUp's id stands alone: the three sends made before the SDK arrived do not follow it out.
  EXPECT_EQ(sdk.LoggedEvents(), std::vector<std::string>{"chuangguan_renjun_01"});
}

}  // namespace
