/*
 * Exercises the desktop SDK through the bridge calls the game makes: plain queries, common
 * information, session ids, request wrapping, device identity, analytics, notices and script
 * commands. Direct answers come back from Call, while late ones land in the inbox after frames
 * have run. Calling Start again stands for a restart of the program: it uses the same data folder
 * unless another is passed, so device id, key file, permission and analytics carry over. Time
 * stamps come from `nowMs`, which a test moves by hand, apart from the frame time that Seconds
 * advances.
 */
#include "desktop_sdk/DesktopSdk.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include "SdkFixture.h"
#include "desktop_sdk/NoticeBoard.h"
#include "desktop_sdk/SdkRecords.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "protocol/wrap/WrapProtocol.h"
#include "protocol/wrap/WrapServer.h"

using desktop_sdk::SessIdReply;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::StartsWith;

namespace sdktest {
namespace {

class DesktopSdkTest : public SdkFixture {
protected:
  // Gives an empty string both when there is no notice board and when the board shows nothing, so
  // tests need not tell the two apart.
  std::string Notice() { return sdk->Notices() ? sdk->Notices()->Current() : std::string(); }
};

// [SECTION] Plain answers

TEST_F(DesktopSdkTest, EveryQueryAnswersFromTheSettingsAndTheDevice) {
  desktop_sdk::SdkSettings s = Instant();
  s.versionName = "2.3.4";
  s.productName = "成语大富翁";
  s.company = "某某工作室";
  Start(s);
  EXPECT_EQ(Call("appVersion").AsString(), "2.3.4");
  EXPECT_EQ(Call("getProductName").AsString(), "成语大富翁");
  EXPECT_EQ(Call("Company").AsString(), "某某工作室");
  EXPECT_THAT(Call("getDeviceGAID").AsString(), MatchesRegex("desk-[0-9a-f]{32}"));
  // The id the game sees is the device's own id, not one made up for each query.
  EXPECT_EQ(Call("getDeviceGAID").AsString(), sdk->Device().DeviceId());
  EXPECT_THAT(Call("getSystemVersion").AsString(), StartsWith("desktop "));
  EXPECT_EQ(Call("sdk_APPEvaluate").AsString(), "market://details?id=com.example.idiomquiz.pelvane");
  s.storeUrl = "https://example.org/app";
  // Changing `s` does not reach the running SDK; a new Start hands it over. With a store address
  // set, that address replaces the market link built on the package name.
  Start(s);
  EXPECT_EQ(Call("sdk_APPEvaluate").AsString(), "https://example.org/app");
  // Calls that only change state answer nothing, as their Java methods are void.
  for (const char* method : {"onHideSplash", "closeNativeAd", "closeBannerAd", "GameClear"})
    EXPECT_TRUE(Call(method).IsNone()) << method;
  // A frame has to pass before the inbox can prove anything, since a message queued by these calls
  // would arrive only then.
  Frames(1);
  EXPECT_TRUE(inbox.empty());
}

TEST_F(DesktopSdkTest, AnArgumentOfTheWrongTypeIsReportedNotConverted) {
  Start(Instant());
  // The text "1" is not read as the number 1; the answer is false and a warning names the
  // argument, counted from 1.
  EXPECT_FALSE(Call("adAvailable", {"1"}).AsBool(true));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "adAvailable argument 1 should be int"));
  // Arguments a desktop has no use for are checked all the same.
  struct Case {
    const char* method;
    std::vector<platform::JavaArg> args;
    const char* warning;
  };
  // Each row has one bad argument. Two rows, the three-argument weChatShare and the eight-argument
  // setNotification, leave the last one out, which is reported just like a wrong type. A bool does
  // not pass for an int either.
  const Case cases[] = {
      {"getSessId", {"withdraw", 7}, "getSessId argument 2 should be string"},
      {"weChatShare", {1, "name", "code", "url"}, "weChatShare argument 1 should be string"},
      {"weChatShare", {"path", "name", "code"}, "weChatShare argument 4 should be string"},
      {"setNotification", {1, "t", "m", 0, 0, "0", "s", 0, 0}, "setNotification argument 6 should be int"},
      {"setNotification", {1, "t", "m", 0, 0, 0, 5, 0, 0}, "setNotification argument 7 should be string"},
      {"setNotification", {1, "t", "m", 0, 0, 0, "s", true, 0}, "setNotification argument 8 should be int"},
      {"setNotification", {1, "t", "m", 0, 0, 0, "s", 0}, "setNotification argument 9 should be int"},
  };
  for (const Case& c : cases) {
    Call(c.method, c.args);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, c.warning)) << c.warning;
  }
}

// [SECTION] Common information

TEST_F(DesktopSdkTest, CommonInformationComesAtOnceAndLocationAndAttributionAMomentLater) {
  Start(Instant());
  Call("setUserSecret", {"us-1"});
  // The first answer already holds the device, package and user fields; the city, province, plan
  // and shuSecret are still empty in it.
  Net_RequesetCommon now = Read<Net_RequesetCommon>(Call("getCommonInfo").AsString());
  EXPECT_EQ(now.deSecret, sdk->Device().DeviceId());
  EXPECT_EQ(now.userSecret, "us-1");
  EXPECT_EQ(now.channel, "desktop");
  EXPECT_EQ(now.pkgName, "com.example.idiomquiz.pelvane");
  EXPECT_EQ(now.vn, "1.0.1");
  EXPECT_EQ(now.vc, 35);
  EXPECT_EQ(now.installTime, std::to_string(kNowMs));
  EXPECT_THAT(now.abTest, MatchesRegex("a|b"));
  EXPECT_EQ(now.cityId, "");
  EXPECT_EQ(now.provinceId, "");
  EXPECT_EQ(now.planId, "");
  EXPECT_EQ(now.shuSecret, "");

  // Nothing may arrive by 0.4 s, and the callback must be there by 0.6 s, so its delay lies
  // between the two.
  Seconds(0.4f);
  EXPECT_TRUE(inbox.empty());
  Seconds(0.2f);
  std::vector<Message> got = Take();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].method, "onIpCallback");
  Net_RequesetCommon late = Read<Net_RequesetCommon>(got[0].text);
  EXPECT_EQ(late.cityId, "440300");
  EXPECT_EQ(late.provinceId, "440000");
  EXPECT_EQ(late.planId, "desktop-organic");
  EXPECT_THAT(late.shuSecret, MatchesRegex("sm[0-9a-f]{30}"));
  EXPECT_EQ(late.deSecret, now.deSecret);
  EXPECT_EQ(late.abTest, now.abTest);

  // Once known, the late fields are part of every answer, and the callback does not repeat.
  EXPECT_EQ(Read<Net_RequesetCommon>(Call("getCommonInfo").AsString()).cityId, "440300");
  Seconds(1);
  EXPECT_TRUE(inbox.empty());
}

TEST_F(DesktopSdkTest, TheExperimentGroupIsFixedPerDeviceUnlessTheSettingsNameOne) {
  Start(Instant());
  const std::string group = Read<Net_RequesetCommon>(Call("getCommonInfo").AsString()).abTest;
  // The data folder is the same, so the group must be too; a draw made afresh at each start could
  // fail here.
  Start(Instant());
  EXPECT_EQ(Read<Net_RequesetCommon>(Call("getCommonInfo").AsString()).abTest, group);
  desktop_sdk::SdkSettings s = Instant();
  s.abTest = "c";
  Start(s);
  EXPECT_EQ(Read<Net_RequesetCommon>(Call("getCommonInfo").AsString()).abTest, "c");
}

// [SECTION] Session ids

TEST_F(DesktopSdkTest, ASessionIdAnswersOnTheNextFrameForItsEventCode) {
  Start(Instant());
  // Both requests go out before any frame, so two are pending at once. The replies keep the order
  // of the calls, and each carries its own event code, by which the caller can match them.
  Call("getSessId", {"withdraw", "提现"});
  Call("getSessId", {"login", ""});
  EXPECT_TRUE(inbox.empty());
  Frames(1);
  std::vector<Message> got = Take();
  ASSERT_EQ(got.size(), 2u);
  SessIdReply a = Read<SessIdReply>(got[0].text), b = Read<SessIdReply>(got[1].text);
  EXPECT_EQ(got[0].method, "onSessIdCallback");
  EXPECT_EQ(a.eventCode, "withdraw");
  EXPECT_EQ(b.eventCode, "login");
  EXPECT_FALSE(a.sessId.empty());
  EXPECT_NE(a.sessId, b.sessId);
}

// [SECTION] Wrapping

TEST_F(DesktopSdkTest, RequestsAreWrappedWithTheKeyFileTheServerReads) {
  Start(Instant());
  struct stat st {};
  ASSERT_EQ(::stat(sdk->KeyFile().c_str(), &st), 0);
  EXPECT_EQ(sdk->KeyFile(), dir.File("sdk_keys.json"));
  // The mask keeps the permission bits: the owner may read and write the key file, and nobody else
  // may do either.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  const std::string secret = "us-9";
  // The server loads the very file the SDK made, so both sides share the keys. It receives just a
  // hash of the user secret and asks this lookup for the secret behind it; an unknown hash gives
  // nullopt.
  protocol::WrapServer server(protocol::WrapKeys::LoadFile(sdk->KeyFile()).value(),
                                 [&secret](std::string_view hash) -> std::optional<std::string> {
                                   if (hash == protocol::WrapProtocol::UserHash(secret)) return secret;
                                   return std::nullopt;
                                 });
  // The SDK clock counts milliseconds and the server's seconds: 1717200000123 / 1000 gives
  // 1717200000. Both run on `nowMs`, so they cannot drift apart.
  server.SetClock([this] { return nowMs / 1000; });
  Call("setUserSecret", {secret});
  // The method and path set here must equal those given to Verify, since neither getHttpBody nor
  // getAuthorization takes them as an argument.
  Call("setRequestTarget", {"POST", "/api/v1/config/system"});
  std::string body = Call("getHttpBody", {R"({"vc":35})"}).AsString();
  std::string header = Call("getAuthorization").AsString();
  auto req = server.Verify("POST", "/api/v1/config/system", header, body);
  ASSERT_TRUE(req) << to_string(req.error());
  EXPECT_EQ(req.value().json, R"({"vc":35})");
  EXPECT_EQ(req.value().deviceId, sdk->Device().DeviceId());
  // The reply is sealed for the nonce of this one request, and the SDK opens it a single time.
  std::string reply = server.SealReply(req.value().nonce, R"({"code":200})").value();
  EXPECT_EQ(Call("getResponseBody", {reply}).AsString(), R"({"code":200})");
  EXPECT_EQ(Call("getResponseBody", {reply}).AsString(), "");  // a replayed reply

  // After a log-out the headers speak for a guest again.
  Call("GameClear");
  Call("setRequestTarget", {"POST", "/api/v1/login/guest"});
  header = Call("getAuthorization").AsString();
  // The comma after the hash makes the whole value match, not just a beginning of it. A guest is
  // sent as the hash of the empty secret.
  EXPECT_THAT(header, HasSubstr("usr=" + protocol::WrapProtocol::UserHash("") + ","));
}

TEST_F(DesktopSdkTest, TheKeyFileIsMadeOnceAndKeptAcrossRuns) {
  Start(Instant());
  const std::string first = ScratchDir::Read(sdk->KeyFile());
  Start(Instant());
  EXPECT_EQ(ScratchDir::Read(sdk->KeyFile()), first);
  // The file was made in the first run, and the message is still found here because the captured
  // log spans both starts.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "made a new key file " + dir.File("sdk_keys.json")));
  // Nothing of the key reaches the log.
  const std::string master = first.substr(first.find("masterKey") + 12, 20);
  EXPECT_FALSE(log.Contains(master));
}

TEST_F(DesktopSdkTest, AKeyFileNamedInTheSettingsIsUsedAndAMissingOneIsNotMadeUp) {
  const std::string named = dir.File("shared_keys.json");
  // CreateFile gets the key id "team", which the header later repeats as its kid, proof that this
  // file and not the default one was used.
  ASSERT_TRUE(protocol::WrapKeys::CreateFile(named, "team"));
  desktop_sdk::SdkSettings s = Instant();
  s.keyFile = named;
  Start(s);
  EXPECT_TRUE(sdk->HasKeys());
  Call("setRequestTarget", {"POST", "/x"});
  EXPECT_THAT(Call("getAuthorization").AsString(), StartsWith("IQW1 kid=team,"));

  // A default key file is created when absent, but a file named in the settings is not. The SDK
  // still starts, without keys: wrapping calls answer empty strings and an error names the file.
  s.keyFile = dir.File("missing.json");
  Start(s);
  EXPECT_FALSE(sdk->HasKeys());
  EXPECT_EQ(Call("getAuthorization").AsString(), "");
  EXPECT_EQ(Call("getHttpBody", {"{}"}).AsString(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.File("missing.json")));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "missing.json"));
}

// [SECTION] Device

TEST_F(DesktopSdkTest, TheDeviceIdAndInstallTimeSurviveARestartAndAnotherDataFolderIsAnotherDevice) {
  Start(Instant());
  const std::string id = sdk->Device().DeviceId();
  // One day later in milliseconds. The install time must still be that of the first start, so it
  // is read back from the data folder and not taken from the clock.
  nowMs += 86400000;
  Start(Instant());
  EXPECT_EQ(sdk->Device().DeviceId(), id);
  EXPECT_FALSE(sdk->Device().IsNew());
  EXPECT_EQ(Read<Net_RequesetCommon>(Call("getCommonInfo").AsString()).installTime, std::to_string(kNowMs));
  ScratchDir other;
  // Nothing is stored in this folder yet, so the SDK makes a new identity there.
  Start(Instant(), other.Path());
  EXPECT_NE(sdk->Device().DeviceId(), id);
}

TEST_F(DesktopSdkTest, TheCalendarPermissionIsGrantedOnRequestAndKept) {
  Start(Instant());
  EXPECT_FALSE(Call("checkCalendarPermission").AsBool(true));
  Call("requestCalendarPermission", {"提现提醒", "明天再来"});
  EXPECT_TRUE(Call("checkCalendarPermission").AsBool(false));
  // Granting also puts up a notice, built from the first argument alone; the second does not
  // appear in it.
  EXPECT_EQ(Notice(), "已添加日历提醒：提现提醒");
  Start(Instant());
  EXPECT_TRUE(Call("checkCalendarPermission").AsBool(false));
}

// [SECTION] Analytics

TEST_F(DesktopSdkTest, EventsBecomeLinesOfTheAnalyticsFileThatLaterRunsAppendTo) {
  Start(Instant());
  Call("logEvent", {"", "LoginResult"});
  // The 5 ms step turns the stamp from ...123 into ...128. The third event comes after the restart
  // with no further step, so it carries ...128 too, and its line follows the earlier ones.
  nowMs += 5;
  Call("logEvent", {"", "WeChatClick"});
  Start(Instant());
  Call("logEvent", {"", "SessIdCallback"});
  std::string text = ScratchDir::Read(sdk->AnalyticsFile());
  const std::string device = sdk->Device().DeviceId();
  EXPECT_EQ(text, "{\"time\":1717200000123,\"event\":\"LoginResult\",\"name\":\"\",\"device\":\"" + device + "\"}\n" +
                      "{\"time\":1717200000128,\"event\":\"WeChatClick\",\"name\":\"\",\"device\":\"" + device +
                      "\"}\n" + "{\"time\":1717200000128,\"event\":\"SessIdCallback\",\"name\":\"\",\"device\":\"" +
                      device + "\"}\n");
}

// [SECTION] Notices

TEST_F(DesktopSdkTest, DeviceServicesShowAsNoticesOneAtATime) {
  Start(Instant());
  // The duration is passed as a 64-bit integer, unlike the plain int beside it.
  sdk->CallStatic("runShake", {std::int64_t{300}, 1});
  EXPECT_TRUE(Call("joinQQGroup", {"key-1"}).AsBool(false));
  Call("weChatShareBG", {"https://example.org/i/ABC", "ABC"});
  Call("weChatShare", {"/tmp/head.png", "小明", "ABC", "https://example.org/i/ABC"});
  Call("showToastDialog", {"观看完整视频可获得高额奖励"});
  ASSERT_NE(sdk->Notices(), nullptr);
  // Five notices were asked for; the first is on screen at once and the other four queue behind
  // it.
  EXPECT_EQ(sdk->Notices()->Waiting(), 4u);
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    shown.push_back(Notice());
    EXPECT_TRUE(platform::TestDriver::ExpectText("*/SdkNoticeText", Notice()));
    // 1.6 s is enough for a notice to run out and the next to take its place, so each turn of the
    // loop reads a new one.
    Seconds(1.6f);
  }
  EXPECT_THAT(shown, ElementsAre("手机振动 300 毫秒（强度 1）", "正在打开玩家QQ群", "已分享到微信：邀请码 ABC",
                                 "已分享到微信：小明 的邀请码 ABC", "观看完整视频可获得高额奖励"));
  Frames(2);
  EXPECT_EQ(Notice(), "");
  EXPECT_EQ(platform::TestDriver::Find("*/SdkNoticeText"), nullptr);
}

TEST_F(DesktopSdkTest, ScheduledNotificationsShowWhenDueAndCancelledOnesNever) {
  Start(Instant());
  Call("setNotification", {1, "签到", "今天还没签到", 1000, 0, 1, "", 1, 1});
  Call("setNotification", {2, "红包", "红包到账", 500, 0, 1, "", 1, 1});
  // The first argument is the id to cancel. Notification 2 was due at 500 ms, so silence at 0.9 s
  // shows that the cancel worked.
  Call("cancelNotification", {2});
  Seconds(0.9f);
  EXPECT_EQ(Notice(), "");
  // At 1.1 s the first one, due at 1000 ms, is up; three more seconds see it gone again, and it
  // does not come back.
  Seconds(0.2f);
  EXPECT_EQ(Notice(), "签到：今天还没签到");
  Seconds(3);
  EXPECT_EQ(Notice(), "");
}

// [SECTION] Scripts

TEST_F(DesktopSdkTest, ScriptCommandsDriveTheRegisteredSdk) {
  // Installs the SDK directly in place of Start, so the clock has to be set by hand. It begins
  // with manual ads; the three instant reports below therefore show that the script's sdk-ad-mode
  // took effect.
  sdk = desktop_sdk::DesktopSdk::Install(kClass, Manual(), dir.Path());
  sdk->SetClock([this] { return nowMs; });
  // The closing "frames 1" is what delivers the queued messages before the script returns.
  auto commands = platform::TestScript::Parse(
      "sdk-ad-mode instant\nsdk-ad DoubleReward\nsdk-login-mode deny\nsdk-login\nframes 1\n", "test.script");
  ASSERT_TRUE(commands) << commands.error();
  ASSERT_TRUE(platform::TestScript::Run(*commands, "test.script"));
  EXPECT_THAT(TakeNames(), ElementsAre("onAdImpressed", "onAdPlayCompleted", "onAdClosed", "onWeChatLoginFail"));
  auto bad = platform::TestScript::Parse("sdk-ad-mode sometimes\n", "bad.script");
  // Parsing accepts the unknown mode, as it checks no argument values here; the command itself
  // refuses it when run.
  ASSERT_TRUE(bad);
  EXPECT_FALSE(platform::TestScript::Run(*bad, "bad.script"));
}

}  // namespace
}  // namespace sdktest
