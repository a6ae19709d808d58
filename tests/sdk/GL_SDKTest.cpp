/*
 * Tests the bridge between the game and the Java SDK in both directions. Outgoing calls pass
 * through GL_SDK to a RecordingSdk, which notes method, arguments and static flag and returns a
 * test's answer or an empty value; incoming messages are sent with FromSdk, which runs one frame
 * to deliver them. The first tests leave the SDK unregistered and pin the fallback values. The
 * session tests add the loopback server and follow a request that is parked until the SDK reports
 * an id for its event code, then sent with that id written into its body.
 */
#include "sdk/GL_SDK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "net/NetFixture.h"
#include "net/MakeRequest.h"
#include "protocol/records/Net_WeChatLogin.h"
#include "platform/GameObject.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/MethodTable.h"
#include "save/GL_CoreData.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/RecordingSdk.h"

using iqtest::ServedReply;
using iqtest::ServedRequest;
using platform::JavaArg;
using platform::JavaBridge;
using platform::JavaValue;
using platform::Log;
using platform::LogLevel;

namespace {

using sdktest::JavaCall;
using sdktest::RecordingSdk;

// Starts with no SDK registered; a test that wants one calls WithSdk, or registers it by hand when
// the calls made by Init are what it checks.
class GL_SDKTest : public nettest::NetFixture {
protected:
  GL_SDK& Sdk() { return GL_SDK::instance(); }
  // The member hides the free function of the same name, so the qualification is needed: without
  // it this would call itself.
  void FromSdk(const std::string& method, const std::string& text) { sdktest::FromSdk(method, text); }
  // Registers the recording SDK and initialises the bridge with it.
  void WithSdk() {
    sdk.Register();
    Sdk().Init();
    ASSERT_TRUE(Sdk().HasSdk());
    // Drops getInstance and setContext, which Init has just called, so that tests compare only
    // their own calls.
    sdk.calls.clear();
  }
  RecordingSdk sdk;
};

// [SECTION] Without the SDK

TEST_F(GL_SDKTest, WithoutTheSdkEveryCallFallsBack) {
  // Opened before Init so that messages logged during initialisation are captured too.
  Log::Capture capture;
  Sdk().Init();
  EXPECT_FALSE(Sdk().HasSdk());
  // Availability falls back to true for each of these types, unlike the calendar permission below,
  // which falls back to false.
  for (EADType t : {EADType::None, EADType::Reward, EADType::Interstitial, EADType::Native, EADType::Banner,
                    EADType::Splash})
    EXPECT_TRUE(Sdk().IsAvailableAD(t));
  EXPECT_EQ(Sdk().GetAuthorization(), "");
  // The two body calls fall back to empty text; they do not hand their input back.
  EXPECT_EQ(Sdk().GetHttpBody("{}"), "");
  EXPECT_EQ(Sdk().GetResponseBody("{}"), "");
  EXPECT_EQ(Sdk().GetAppVersion(), "1.0.1");
  EXPECT_EQ(Sdk().GetSystemVersion(), "android 4.3.0");
  EXPECT_EQ(Sdk().GetEvaluate(), GL_SDK::StoreUrl);
  EXPECT_FALSE(Sdk().CheckCalendarPermission());
  // Only presence is required here; the texts of these two fallbacks are left open.
  EXPECT_FALSE(Sdk().GetProductName().empty());
  EXPECT_FALSE(Sdk().GetCompany().empty());
  // Calls without a result simply do nothing.
  Sdk().DisplayAd("GetDoubleReward");
  Sdk().PopUp();
  Sdk().Vibrate(300, 1);
  Sdk().SetUserSecret("s");
  Sdk().JoinQGroup("key-1");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "打开QQ群失败"));
  EXPECT_TRUE(capture.Contains("~~~SDK Initialize Failure: _javaObject = null"));
}

TEST_F(GL_SDKTest, WithoutTheSdkTheDeviceIdIsTheEngineIdPlusTenPrintableCharacters) {
  std::string id = Sdk().GetDeviceGAID();
  // 32 hexadecimal digits and 10 further characters make 42.
  ASSERT_EQ(id.size(), 42u);
  for (size_t i = 0; i < 32; ++i) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i]))) << id;
  // The bounds leave out the space (0x20) and DEL (0x7f), so the tail can hold 0x21 to 0x7e.
  for (size_t i = 32; i < 42; ++i) EXPECT_TRUE(id[i] > 0x20 && id[i] < 0x7f) << id;
  // Only the first 32 characters have to repeat from call to call; nothing is promised for the
  // last ten.
  EXPECT_EQ(Sdk().GetDeviceGAID().substr(0, 32), id.substr(0, 32));
}

TEST_F(GL_SDKTest, ALoginWithoutTheSdkWaitsAndTheFailCallbackRunsItOnce) {
  // An entry without a value stands for a failed login, one with a value carries the code.
  std::vector<std::optional<std::string>> results;
  Sdk().Login("wechat", [&](const std::optional<std::string>& code) { results.push_back(code); });
  // Passing frames alone do not end the wait; a message from the SDK has to.
  Frames(5);
  EXPECT_TRUE(results.empty());
  FromSdk("onWeChatLoginFail", "");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_FALSE(results[0]);
  // The first report used up the pending callback, so a repeated one finds nothing to run.
  FromSdk("onWeChatLoginFail", "");
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(GL_SDKTest, TheCommonInformationIsMadeUpOnlyInATestBuild) {
  AppSetting::IsTestHost = false;
  EXPECT_EQ(Sdk().GetCommonInfo(), "");

  AppSetting::IsTestHost = true;
  AppSetting::AbTest = "b";
  // Parsing the text back checks that the made-up information is valid JSON for the same record
  // that requests use.
  auto info = platform::Json::Read<Net_RequesetCommon>(Sdk().GetCommonInfo());
  ASSERT_TRUE(info);
  EXPECT_EQ(info->cityId, "111");
  EXPECT_EQ(info->provinceId, "222");
  EXPECT_EQ(info->vc, 35);
  EXPECT_EQ(info->vn, "1.0.1");
  EXPECT_EQ(info->userSecret, "us-4711");
  EXPECT_EQ(info->pkgName, GL_ConstData::PackageName);
  EXPECT_EQ(info->abTest, "b");
  EXPECT_EQ(info->shuSecret.size(), 8u);
  // The same length as the fallback device id: 32 digits plus 10 characters.
  EXPECT_EQ(info->deSecret.size(), 42u);
  // Left empty here, since a session id is filled in later, between the quotes of an empty member.
  EXPECT_EQ(info->sessId, "");
  // AbTest is a static setting and would otherwise stay at "b" after this test.
  AppSetting::AbTest = "a";
}

// [SECTION] Calls by Java method name

TEST_F(GL_SDKTest, InitFindsTheSdkAndHandsItTheContext) {
  sdk.Register();
  Sdk().Init();
  EXPECT_TRUE(Sdk().HasSdk());
  // Equality of JavaCall includes the static flag, so this pins getInstance as a call on the class
  // and setContext as a call on the instance, in that order.
  EXPECT_EQ(sdk.calls, (std::vector<JavaCall>{{"getInstance", {}, true}, {"setContext", {}, false}}));
}

TEST_F(GL_SDKTest, EveryOperationCallsItsJavaMethodWithItsArgumentsInOrder) {
  WithSdk();
  // The recorder returns an empty value unless told otherwise; with true this case takes the path
  // of a successful join.
  sdk.answers["joinQQGroup"] = [](const auto&) { return JavaValue(true); };
  // The build decides the flag in PopUp's second call: true with this value, false with the one
  // set after the loop.
  AppSetting::BuildApp = EBuildApp::Quorret;
  // Source of the share arguments. GameShare sends picture path, name, code and link, in another
  // order than the profile holds them; GameShareOlmet sends only link and code.
  SdkHooks::shareProfile = [] { return SdkShareProfile{"小明", "ABC.png", "code-1", "http://inv/1"}; };
  platform::Paths::SetPersistentDataPath(::testing::TempDir() + "iq-sdk-test");
  // Read back from Paths, so the expected picture path starts with exactly what GameShare will
  // see: this directory, then /ServerTexture/ and the profile's file name.
  const std::string data = platform::Paths::PersistentDataPath();
  struct Case {
    std::function<void()> call;
    std::vector<JavaCall> expected;
  };
  // Rows with two expected calls also pin their order: Login logs its click event before it calls
  // login. An ad type crosses the bridge as its number, so Banner arrives as 4. Vibrate is the
  // static call here, and its duration must be a 64-bit integer while the second argument is a
  // plain int.
  const Case cases[] = {
      {[&] { Sdk().GetAuthorization(); }, {{"getAuthorization", {}}}},
      {[&] { Sdk().GetHttpBody("{a}"); }, {{"getHttpBody", {"{a}"}}}},
      {[&] { Sdk().GetResponseBody("{r}"); }, {{"getResponseBody", {"{r}"}}}},
      {[&] { Sdk().SetRequestTarget("POST", "/p"); }, {{"setRequestTarget", {"POST", "/p"}}}},
      {[&] { Sdk().SetUserSecret("us"); }, {{"setUserSecret", {"us"}}}},
      {[&] { Sdk().Login("wechat", nullptr); }, {{"logEvent", {"", "yonghudenglu_06"}}, {"login", {"wechat"}}}},
      {[&] { Sdk().GameClear(); }, {{"GameClear", {}}}},
      {[&] { Sdk().IsAvailableAD(EADType::Banner); }, {{"adAvailable", {4}}}},
      {[&] { Sdk().DisplayAd("OpenRedPack"); }, {{"displayAd", {"OpenRedPack"}}}},
      {[&] { Sdk().CloseNativeAd(); }, {{"closeNativeAd", {}}}},
      {[&] { Sdk().CloseBannerAd(); }, {{"closeBannerAd", {}}}},
      {[&] { Sdk().EntryAdScene(1000005); }, {{"enterScene", {1000005}}}},
      {[&] { Sdk().PopUp(); },
       {{"showToastDialog", {"观看完整视频可获得高额奖励"}}, {"showFloatingRewardMsg", {"观看完成视频可获取奖励", true}}}},
      {[&] { Sdk().HideSplash(); }, {{"onHideSplash", {}}}},
      {[&] { Sdk().RequestAdPermissions(true); }, {{"requestAdPermissions", {true}}}},
      {[&] { Sdk().LogEvent("LoginResult", ""); }, {{"logEvent", {"", "LoginResult"}}}},
      {[&] { Sdk().Vibrate(300, 1); }, {{"runShake", {std::int64_t{300}, 1}, true}}},
      {[&] { Sdk().GetEvaluate(); }, {{"sdk_APPEvaluate", {}}}},
      {[&] { Sdk().CoolDown(30); }, {{"closeWithDrawDialog", {30}}}},
      {[&] { Sdk().CheckCalendarPermission(); }, {{"checkCalendarPermission", {}}}},
      {[&] { Sdk().RequestCalendarPermission("t", "c"); }, {{"requestCalendarPermission", {"t", "c"}}}},
      {[&] { Sdk().JoinQGroup("qq-1"); }, {{"joinQQGroup", {"qq-1"}}}},
      {[&] { Sdk().GameShareOlmet(); }, {{"weChatShareBG", {"http://inv/1", "code-1"}}}},
      {[&] { Sdk().GameShare(); },
       {{"weChatShare", {data + "/ServerTexture/ABC.png", "小明", "code-1", "http://inv/1"}}}},
      {[&] { Sdk().InstallApk("/tmp/a.apk"); }, {{"installApk", {"/tmp/a.apk"}}}},
      {[&] { Sdk().SendNotification(1, "t", "m", 2, 3, 4, "s", 5, 6); },
       {{"setNotification", {1, "t", "m", 2, 3, 4, "s", 5, 6}}}},
      {[&] { Sdk().CanceNotification(9); }, {{"cancelNotification", {9}}}},
      {[&] { Sdk().GetAppVersion(); }, {{"appVersion", {}}}},
      {[&] { Sdk().GetDeviceGAID(); }, {{"getDeviceGAID", {}}}},
      {[&] { Sdk().GetProductName(); }, {{"getProductName", {}}}},
      {[&] { Sdk().GetCompany(); }, {{"Company", {}}}},
      {[&] { Sdk().GetSystemVersion(); }, {{"getSystemVersion", {}}}},
  };
  for (const Case& c : cases) {
    sdk.calls.clear();
    c.call();
    // The whole list is compared, so an extra call fails a row just as a missing or reordered one
    // does.
    EXPECT_EQ(sdk.calls, c.expected);
  }
  AppSetting::BuildApp = EBuildApp::Pelvane;
  sdk.calls.clear();
  Sdk().PopUp();
  // Stops the test before the index below could reach past the end.
  ASSERT_EQ(sdk.calls.size(), 2u);
  EXPECT_EQ(sdk.calls[1].args.at(1), JavaValue(false));
}

TEST_F(GL_SDKTest, ResultsOfTheSdkArePassedOnAndWrongTypesFallBack) {
  WithSdk();
  sdk.answers["getAuthorization"] = [](const auto&) { return JavaValue("IQW1 kid=k"); };
  // Wrapping the argument shows both directions at once: "{}" must go in for "W({})" to come out.
  sdk.answers["getHttpBody"] = [](const auto& a) { return JavaValue("W(" + JavaValue::At(a, 0).AsString() + ")"); };
  sdk.answers["adAvailable"] = [](const auto&) { return JavaValue(false); };
  // A number where text is expected: GetAppVersion must give its no-SDK value 1.0.1 and log a
  // warning that names the method.
  sdk.answers["appVersion"] = [](const auto&) { return JavaValue(7); };  // wrong type
  sdk.answers["getCommonInfo"] = [](const auto&) { return JavaValue(R"({"cityId":"9"})"); };
  EXPECT_EQ(Sdk().GetAuthorization(), "IQW1 kid=k");
  EXPECT_EQ(Sdk().GetHttpBody("{}"), "W({})");
  EXPECT_FALSE(Sdk().IsAvailableAD(EADType::Reward));
  Log::Capture capture;
  EXPECT_EQ(Sdk().GetAppVersion(), "1.0.1");
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "appVersion"));
  // With an SDK the common information is returned as the SDK's text, without being parsed or
  // completed.
  EXPECT_EQ(Sdk().GetCommonInfo(), R"({"cityId":"9"})");
}

TEST_F(GL_SDKTest, AFailingCallIsContainedAndFallsBack) {
  WithSdk();
  // The exception must end inside GL_SDK. Its text goes to the log and the caller gets the same
  // empty value as without an SDK, so callers need no handler of their own.
  sdk.answers["getAuthorization"] = [](const auto&) -> JavaValue { throw std::runtime_error("jni exploded"); };
  Log::Capture capture;
  EXPECT_EQ(Sdk().GetAuthorization(), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "jni exploded"));
}

TEST_F(GL_SDKTest, AdSitesClassifyAsNoneWhileTheSiteListsAreEmpty) {
  // Even a site name that other tests display gets no type, because nothing is listed to match it
  // against.
  EXPECT_EQ(Sdk().GetADType("GetDoubleReward"), EADType::None);
  EXPECT_EQ(Sdk().GetADType(""), EADType::None);
}

// [SECTION] Callbacks by message name

TEST_F(GL_SDKTest, TheBridgeObjectIsNamedForTheSdksMessages) {
  // FromSdk addresses its messages to an object of this name, so renaming the object would cut off
  // the callbacks.
  EXPECT_EQ(Sdk().GetGameObject()->Name(), "GL_SDK");
}

TEST_F(GL_SDKTest, AdReportsReachTheAdLogicParsedAndUnreadableOnesEndAtTheLog) {
  // Touching the instance creates the bridge object; a message sent earlier would have no
  // receiver.
  Sdk();
  FromSdk("onAdImpressed", R"({"adSite":"GetDoubleReward","adType":1,"adEcpm":"1234.5","reqAdId":"r-1"})");
  EXPECT_TRUE(GL_AD_Logic::instance().IsShowAD());
  // adEcpm arrives as text and is stored divided by 100: "1234.5" becomes 12.345.
  EXPECT_FLOAT_EQ(GL_CoreData::instance()._adECPM(), 12.345f);

  Log::Capture capture;
  // Two different failures: a known callback with a payload that does not parse logs an error, and
  // a name without a handler logs a warning.
  FromSdk("onAdClosed", "not json");
  FromSdk("onNoSuchCallback", "{}");
  EXPECT_TRUE(GL_AD_Logic::instance().IsShowAD()) << "the unreadable close changed nothing";
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "onAdClosed payload"));
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "onNoSuchCallback"));
}

TEST_F(GL_SDKTest, ALoginSuccessRunsThePendingCallbackOnceWithTheCode) {
  WithSdk();
  std::vector<std::optional<std::string>> results;
  Sdk().Login("wechat", [&](const std::optional<std::string>& code) { results.push_back(code); });
  // There is one pending callback, and a second login replaces it. The first success report
  // therefore gives "second:wx-code-1" and uses the callback up, so wx-code-2 reaches nobody.
  Sdk().Login("wechat", [&](const std::optional<std::string>& code) { results.push_back("second:" + *code); });
  FromSdk("onWeChatLoginSuccess", "wx-code-1");
  FromSdk("onWeChatLoginSuccess", "wx-code-2");
  EXPECT_EQ(results, (std::vector<std::optional<std::string>>{"second:wx-code-1"}));
  // WeChatClick twice, then WeChatLoginResult for each success report.
  EXPECT_EQ(sdk.LoggedEvents(), (std::vector<std::string>{"yonghudenglu_06", "yonghudenglu_06",
                                                          "weixindengluchenggong_001", "weixindengluchenggong_001"}));
}

TEST_F(GL_SDKTest, IpAndAdPageCallbacksReachTheirHooks) {
  std::string ip;
  int pages = 0;
  SdkHooks::ipCallback = [&](const std::string& p) { ip = p; };
  SdkHooks::playAdPage = [&] { ++pages; };
  // Creates the bridge object before messages are sent to it.
  Sdk();
  FromSdk("onIpCallback", R"({"cityId":"310100"})");
  FromSdk("onPlayAdPage", "");
  // The hook gets the payload as raw text; reading it is left to the receiver, as MergeIpCallback
  // does.
  EXPECT_EQ(ip, R"({"cityId":"310100"})");
  EXPECT_EQ(pages, 1);
}

// The six are cityId, provinceId, deSecret, planId, shuSecret and abTest. Each is taken over only
// when the payload has text for it, so a partial late answer cannot wipe a value already known.
TEST_F(GL_SDKTest, LateCommonInformationOverwritesOnlyItsNonEmptySixFields) {
  Net_RequesetCommon info;
  info.cityId = "old-city";
  info.provinceId = "old-province";
  info.deSecret = "old-device";
  info.channel = "huawei";
  info.shuSecret = "old-shu";
  EXPECT_TRUE(GL_SDK::MergeIpCallback(
      info, R"({"cityId":"310100","provinceId":"","deSecret":"dev-2","channel":"vivo","planId":"p-7",)"
            R"("shuSecret":"","abTest":"b","vc":99})"));
  EXPECT_EQ(info.cityId, "310100");
  // The payload names this member but leaves it empty, which counts as no news.
  EXPECT_EQ(info.provinceId, "old-province");
  EXPECT_EQ(info.deSecret, "dev-2");
  // channel is not one of the six, so the payload's different value is ignored; the same holds for
  // vc, which stays 0 despite the 99.
  EXPECT_EQ(info.channel, "huawei");
  EXPECT_EQ(info.planId, "p-7");
  EXPECT_EQ(info.shuSecret, "old-shu");
  EXPECT_EQ(info.abTest, "b");
  EXPECT_EQ(info.vc, 0);
  Log::Capture capture;
  // Empty or broken text returns false and leaves the record as the earlier merge left it.
  EXPECT_FALSE(GL_SDK::MergeIpCallback(info, ""));
  EXPECT_FALSE(GL_SDK::MergeIpCallback(info, "{broken"));
  EXPECT_EQ(info.cityId, "310100");
}

// [SECTION] Session ids

TEST_F(GL_SDKTest, TheSessionIdGoesBetweenTheQuotesOfTheEmptySessIdMember) {
  struct Case {
    std::string body, id, expected;
  };
  // Only the space between the quotes changes; the other members keep their text and order. The id
  // is escaped on the way in, so q"1 is written as q\"1.
  const Case cases[] = {
      {R"({"abTest":"a","sessId":"","code":"x"})", "S-1", R"({"abTest":"a","sessId":"S-1","code":"x"})"},
      {R"({"sessId":""})", "", R"({"sessId":""})"},
      // A value that mentions sessId is not the member.
      {R"({"code":"sessId\":\"","sessId":""})", "S-2", R"({"code":"sessId\":\"","sessId":"S-2"})"},
      // An id with a quote stays JSON.
      {R"({"sessId":"","a":1})", "q\"1", R"({"sessId":"q\"1","a":1})"},
  };
  for (const Case& c : cases) EXPECT_EQ(GL_SDK::InsertSessId(c.body, c.id), c.expected) << c.body;
  Log::Capture capture;
  // Without the member there is no place for the id: the body comes back unchanged and the log
  // gets an error.
  EXPECT_EQ(GL_SDK::InsertSessId(R"({"a":1})", "S"), R"({"a":1})");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no sessId member"));
}

// A normal build with an SDK that passes bodies through: what reaches the server is readable.
class SessionIdTest : public GL_SDKTest {
protected:
  void SetUp() override {
    GL_SDKTest::SetUp();
    // Both switches matter: a test build would answer at once with its placeholder, and with
    // IsOpenSessId off no request would wait.
    AppSetting::IsTestHost = false;
    AppSetting::IsOpenSessId = true;
    auto passThrough = [](const auto& a) { return JavaValue::At(a, 0).AsString(); };
    sdk.answers["getHttpBody"] = passThrough;
    sdk.answers["getResponseBody"] = passThrough;
    sdk.answers["getAuthorization"] = [](const auto&) { return JavaValue("IQW1 x"); };
    WithSdk();
    // Callbacks receive only the data member, so a completed request shows up in replies as
    // "done".
    server.SetHandler([](const ServedRequest&) { return ServedReply::Json(R"({"code":200,"data":"done"})"); });
  }
  // The record is written with an empty sessId member, which is the place InsertSessId needs.
  std::string Body() const { return platform::Json::Write(MakeRequest<Net_WeChatLogin>()); }
  std::vector<std::string> replies;
  GL_ServerCommunication::Action Record() {
    return [this](const std::string& d) { replies.push_back(d); };
  }
};

TEST_F(SessionIdTest, ASecondRequestForAWaitingEventCodeIsDroppedAndTheFirstGoesOnceWithTheId) {
  Comm().Send(Cmd::LoginWeChat, Body(), Record());
  // Same event code as the waiting request, so it is dropped: its callback will not run, and the
  // SDK is not asked again.
  Comm().Send(Cmd::LoginWeChat, Body(), Record());
  EXPECT_EQ(Sdk().ParkedRequests(), 1u);
  ASSERT_EQ(std::count_if(sdk.calls.begin(), sdk.calls.end(), [](const JavaCall& c) { return c.method == "getSessId"; }),
            1);
  auto ask = std::find_if(sdk.calls.begin(), sdk.calls.end(), [](const JavaCall& c) { return c.method == "getSessId"; });
  // The SDK is asked with the event code and its title; the code comes back in the answer and
  // selects the parked request.
  EXPECT_EQ(ask->args, (std::vector<JavaValue>{"wechat_login", "微信登录"}));
  // Gives the request time to leave, so that the zero below means it is held back and not merely
  // late.
  Frames(3);
  EXPECT_EQ(server.ReceivedCount(), 0u);

  FromSdk("onSessIdCallback", R"({"eventCode":"wechat_login","sessId":"SID-77"})");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(replies, std::vector<std::string>{"done"});
  ASSERT_EQ(server.ReceivedCount(), 1u);
  std::string sent = server.Received()[0].body;
  // Searching for the neighbouring members as well shows that the id went into the right place in
  // the body.
  EXPECT_NE(sent.find(R"("sessId":"SID-77","code":"","wxAppId")"), std::string::npos) << sent;
  EXPECT_EQ(Sdk().ParkedRequests(), 0u);
  // SessIdSend appears twice because it is logged for the dropped request as well, though
  // getSessId was called once.
  EXPECT_EQ(sdk.LoggedEvents(), (std::vector<std::string>{"SessIdSend", "SessIdSend", "SessIdCallback"}));

  // A late second answer finds nothing waiting.
  FromSdk("onSessIdCallback", R"({"eventCode":"wechat_login","sessId":"SID-78"})");
  Frames(3);
  EXPECT_EQ(server.ReceivedCount(), 1u);
}

TEST_F(SessionIdTest, EventCodesWaitIndependentlyAndRowsWithoutTheSwitchGoStraightOut) {
  Comm().Send(Cmd::LoginWeChat, Body(), Record());
  // A different event code, so this request waits beside the login instead of being dropped.
  Comm().Send(Cmd::WithDraw, platform::Json::Write(MakeRequest<Net_RequesetCommon>()), Record());
  Comm().Send(Cmd::SystemConfig, "{}", Record());
  EXPECT_EQ(Sdk().ParkedRequests(), 2u);
  // Parked requests do not count as traffic, so pumping ends while two still wait; the single
  // reply is SystemConfig's.
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(replies.size(), 1u);
  // Answers may come in another order than the requests: withdraw is released first and the older
  // login stays parked.
  FromSdk("onSessIdCallback", R"({"eventCode":"withdraw","sessId":"W"})");
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(replies.size(), 2u);
  EXPECT_EQ(server.Received().back().path, "/api/v1/withdraw");
  EXPECT_EQ(Sdk().ParkedRequests(), 1u);
}

TEST_F(SessionIdTest, WithTheSwitchOffNothingIsParked) {
  AppSetting::IsOpenSessId = false;
  Comm().Send(Cmd::LoginWeChat, Body(), Record());
  EXPECT_EQ(Sdk().ParkedRequests(), 0u);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(replies.size(), 1u);
  // The request goes out with its sessId member still empty; nothing is inserted or removed.
  EXPECT_NE(server.Received()[0].body.find(R"("sessId":"")"), std::string::npos);
}

TEST_F(SessionIdTest, ATestBuildAnswersAtOnceWithItsPlaceholder) {
  AppSetting::IsTestHost = true;
  Comm().Send(Cmd::LoginWeChat, Body(), Record());
  // No message from the SDK is needed here: the placeholder id is inserted during Send, so nothing
  // is left parked.
  EXPECT_EQ(Sdk().ParkedRequests(), 0u);
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(replies.size(), 1u);
  EXPECT_NE(server.Received()[0].body.find(std::string(R"("sessId":")") + GL_SDK::kTestSessId + "\""),
            std::string::npos);
  // Requests of a test build also carry this header.
  EXPECT_EQ(server.Received()[0].Header("isTest"), "ok");
}

}  // namespace
