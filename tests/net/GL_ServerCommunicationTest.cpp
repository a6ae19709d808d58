/*
 * Sends requests through the game's server client to a scripted HTTP server on the loopback
 * address and checks both directions. A test sets the server's answer, starts an exchange, steps
 * frames until it is over, and then looks at the callbacks, the hook results `hints`, `logins` and
 * `saves`, the captured log and the requests the server received. The groups cover reply codes,
 * failure reports, transport faults, outgoing headers and bodies, choice of address, and the image
 * cache. Build type, server type and URL mode are static settings that tests change before they
 * send.
 */
#include "net/GL_ServerCommunication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "net/NetFixture.h"
#include "platform/base/Digest.h"
#include "platform/JavaBridge.h"
#include "platform/base/Log.h"
#include "platform/MethodTable.h"
#include "sdk/GL_SDK.h"
#include "support/ScratchDir.h"

using iqtest::ServedReply;
using iqtest::ServedRequest;
using platform::Log;
using platform::LogLevel;

namespace {

class GL_ServerCommunicationTest : public nettest::NetFixture {
protected:
  // Sends `cmd` with `body` and steps frames until the exchange is over; the data the callback
  // received, or nullopt when it was not called.
  std::optional<std::string> SendAndWait(Cmd cmd, const std::string& body = "{}") {
    // An optional keeps "not called" apart from "called with empty data", which a 200 reply
    // without data produces.
    std::optional<std::string> data;
    Comm().Send(cmd, body, [&data](const std::string& d) {
      EXPECT_FALSE(data.has_value()) << "called twice";
      data = d;
    });
    // The callback writes to a local variable by reference, so the exchange must be over before
    // this returns. EXPECT is used because a gtest ASSERT can't stand in a function that returns a
    // value.
    EXPECT_TRUE(PumpUntilIdle());
    return data;
  }
  void Reply(const std::string& body, int status = 200) {
    // The reply is captured by value because the handler runs after this function has returned. It
    // answers every path alike and replaces the handler set before.
    server.SetHandler([body, status](const ServedRequest&) { return ServedReply::Json(body, status); });
  }
};

// [SECTION] The envelope

TEST_F(GL_ServerCommunicationTest, EachEnvelopeCodeHasItsOwnOutcome) {
  struct Case {
    const char* what;
    std::string reply;
    std::optional<std::string> data;  // what the callback receives; nullopt: not called
    std::vector<std::string> hints;
    int logins;
  };
  // Data reaches the callback as text: an object as compact JSON, a string without its quotes, a
  // number as its digits, and absent or null data as "". The code must be a number, so "200" in
  // quotes is no success. Codes 601, 603 and 605 show the message, while 604 has no effect besides
  // a log line.
  const Case cases[] = {
      {"200 with an object", R"({"status":true,"code":200,"message":"","data":{"coupon":5,"list":[1,2.5,"x"]}})",
       R"({"coupon":5,"list":[1,2.5,"x"]})", {}, 0},
      {"200 with a string", R"({"status":true,"code":200,"message":"","data":"成语"})", "成语", {}, 0},
      {"200 with a number", R"({"status":true,"code":200,"message":"","data":7})", "7", {}, 0},
      {"200 without data", R"({"status":true,"code":200,"message":""})", "", {}, 0},
      {"200 with null data", R"({"status":true,"code":200,"data":null})", "", {}, 0},
      {"302 logs in again", R"({"status":false,"code":302,"message":"token","data":{}})", std::nullopt, {}, 1},
      {"601 shows the message", R"({"status":false,"code":601,"message":"提现失败","data":{}})", std::nullopt,
       {"提现失败"}, 0},
      {"603 shows the message", R"({"status":false,"code":603,"message":"看视频"})", std::nullopt, {"看视频"}, 0},
      {"605 shows the message", R"({"code":605,"message":"审核中"})", std::nullopt, {"审核中"}, 0},
      {"another code", R"({"status":false,"code":604,"message":"grow","data":{}})", std::nullopt, {}, 0},
      {"a code of the wrong type", R"({"code":"200","data":{}})", std::nullopt, {}, 0},
      {"not JSON", "<html>502 Bad Gateway</html>", std::nullopt, {}, 0},
      {"truncated JSON", R"({"code":200,"data":{"coupon")", std::nullopt, {}, 0},
      {"an array", R"([{"code":200}])", std::nullopt, {}, 0},
      {"empty", "", std::nullopt, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hooks add to these two, so they are emptied for each case; otherwise the one log-in of
    // the 302 case would count against all later ones.
    hints.clear();
    logins = 0;
    Reply(c.reply);
    Log::Capture capture;
    EXPECT_EQ(SendAndWait(Cmd::SystemConfig), c.data);
    EXPECT_EQ(hints, c.hints);
    EXPECT_EQ(logins, c.logins);
    EXPECT_FALSE(platform::Engine::Instance().QuitRequested());
    // Whatever ends without an effect says so in the log.
    if (!c.data && c.hints.empty() && c.logins == 0) {
      EXPECT_GT(capture.Count(LogLevel::Warning) + capture.Count(LogLevel::Error), 0u);
    }
  }
}

TEST_F(GL_ServerCommunicationTest, ABlockedPlayerQuitsTheGame) {
  // This test sets no hook for a blocked player, so the client itself asks the engine to quit.
  // With a hook set, as in the next test, the message goes to the hook and quitting is left to it.
  Reply(R"({"status":false,"code":402,"message":"封号"})");
  Log::Capture capture;
  std::optional<std::string> data;
  Comm().Send(Cmd::SystemConfig, "{}", [&data](const std::string& d) { data = d; });
  // The loop stops stepping once quit is asked, so wait on that.
  ASSERT_TRUE(iqtest::PumpFramesUntil([] { return platform::Engine::Instance().QuitRequested(); }));
  EXPECT_FALSE(data);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "blocked"));
}

TEST_F(GL_ServerCommunicationTest, ABlockedPlayerIsToldWhyBeforeTheGameQuits) {
  std::vector<std::string> told;
  // Once this hook is there the client must not request the quit itself, or the game would end
  // before the player could read the reason.
  NetHooks::blocked = [&told](const std::string& message) { told.push_back(message); };
  Reply(R"({"status":false,"code":402,"message":"账号已被封禁"})");
  Log::Capture capture;
  EXPECT_FALSE(SendAndWait(Cmd::SystemConfig));
  EXPECT_EQ(told, std::vector<std::string>{"账号已被封禁"});
  EXPECT_FALSE(platform::Engine::Instance().QuitRequested()) << "the dialog quits once it is read";
}

// [SECTION] Failures a waiting screen hears of

TEST_F(GL_ServerCommunicationTest, AWaitingCallerHearsOnceOfEveryWayARequestEndsWithoutItsReply) {
  // `code` depends on the kind of failure: the envelope's code for Refused, the HTTP status for
  // Status, and 0 for a reply that can't be read.
  struct Case {
    const char* what;
    std::string reply;
    int status;
    std::optional<NetFailure::Kind> failure;  // nullopt: the reply's callback runs instead
    int code;
  };
  // Exactly one of the two callbacks may run per request. The last case carries a good envelope
  // under status 500 and shows that the status is judged before the body.
  const Case cases[] = {
      {"a reply", R"({"code":200,"data":{}})", 200, std::nullopt, 0},
      {"a forgotten player", R"({"code":302,"message":"token"})", 200, NetFailure::Kind::Refused, 302},
      {"a refusal", R"({"code":601,"message":"提现失败"})", 200, NetFailure::Kind::Refused, 601},
      {"an unknown code", R"({"code":604})", 200, NetFailure::Kind::Refused, 604},
      {"an error page", "<html>502 Bad Gateway</html>", 200, NetFailure::Kind::BadReply, 0},
      {"a server error", R"({"code":200,"data":{}})", 500, NetFailure::Kind::Status, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reply(c.reply, c.status);
    int replies = 0;
    std::vector<NetFailure> failures;
    Log::Capture quiet;
    // Failures are collected in a list, not in a single value, so that a second report for the
    // same request would be noticed.
    Comm().Send(
        Cmd::SystemConfig, "{}", [&](const std::string&) { ++replies; }, {},
        [&](const NetFailure& f) { failures.push_back(f); });
    ASSERT_TRUE(PumpUntilIdle());
    EXPECT_EQ(replies, c.failure ? 0 : 1);
    // Has to be an ASSERT, since the lines below read the first element and an empty list would
    // make that undefined.
    ASSERT_EQ(failures.size(), c.failure ? 1u : 0u);
    if (!c.failure) continue;
    EXPECT_EQ(failures[0].kind, *c.failure);
    EXPECT_EQ(failures[0].code, c.code);
  }
  // Nothing is cleared between these cases, so both totals cover the whole loop: one log-in from
  // the 302 and one message from the 601.
  EXPECT_EQ(logins, 1) << "the 302 also logged in again";
  EXPECT_EQ(hints, std::vector<std::string>{"提现失败"});
}

TEST_F(GL_ServerCommunicationTest, ARequestThatIsNeverSentOrNeverAnsweredIsReportedOnALaterFrame) {
  std::vector<NetFailure> failures;
  auto failed = [&failures](const NetFailure& f) { failures.push_back(f); };
  Log::Capture quiet;
  // No table row has this number, so nothing can be sent. The failure still has to wait for a
  // later frame; a caller is then never called back while it is still inside Send() and setting up
  // its own state.
  Comm().Send(static_cast<Cmd>(12345), "{}", {}, {}, failed);
  EXPECT_TRUE(failures.empty()) << "not inside the call that started it";
  Frames(2);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].kind, NetFailure::Kind::Dropped);

  // The same list serves both halves of the test, so the Dropped entry is removed before the
  // Network one is expected.
  failures.clear();
  // Nothing listens on this port, so the request does start and fails at the connection, which is
  // a different kind from one that was never sent.
  Comm().SetServerPort(iqtest::UnusedLoopbackPort());
  Comm().Send(Cmd::SystemConfig, "{}", {}, {}, failed);
  ASSERT_TRUE(PumpUntilIdle());
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].kind, NetFailure::Kind::Network);
  EXPECT_TRUE(failures[0].IsNetwork());
}

// [SECTION] Transport faults

TEST_F(GL_ServerCommunicationTest, ANonOkStatusNeverCallsBackEvenWithAGoodEnvelope) {
  // 201 is a success in HTTP terms but is turned down here as well: only 200 lets the envelope be
  // read.
  for (int status : {201, 404, 500}) {
    SCOPED_TRACE(status);
    Reply(R"({"status":true,"code":200,"data":{}})", status);
    Log::Capture capture;
    EXPECT_FALSE(SendAndWait(Cmd::SystemConfig));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "HTTP status " + std::to_string(status)));
  }
}

TEST_F(GL_ServerCommunicationTest, ATimeOutIsLoggedAndTheNextRequestStillWorks) {
  // Only the system configuration's path hangs. Other paths are answered, so the request after the
  // time-out can show that the client still works.
  server.SetHandler([](const ServedRequest& in) {
    if (in.path == "/api/v1/config/system") return ServedReply::Hang();
    return ServedReply::Json(R"({"code":200,"data":"fine"})");
  });
  // A fifth of a second keeps the test short; the limit also applies to the second request, which
  // is answered well within it.
  Comm().SetTimeoutSeconds(0.2f);
  {
    Log::Capture capture;
    EXPECT_FALSE(SendAndWait(Cmd::SystemConfig));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SystemConfig 请求错误:timeout"));
  }
  EXPECT_EQ(SendAndWait(Cmd::AppConfig), "fine");
}

TEST_F(GL_ServerCommunicationTest, ARefusedConnectionIsLoggedWithoutACallback) {
  // A port without a listener refuses at once, and the log must name that ending "refused" where a
  // silent server gives "timeout".
  Comm().SetServerPort(iqtest::UnusedLoopbackPort());
  Log::Capture capture;
  EXPECT_FALSE(SendAndWait(Cmd::SystemConfig));
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "请求错误:refused"));
}

// [SECTION] What goes out

TEST_F(GL_ServerCommunicationTest, ATestBuildSendsTheBodyAsIsWithTheTestHeader) {
  Reply(R"({"code":200,"data":{}})");
  // Holds as soon as the callback ran, whatever the data. The request is looked up afterwards,
  // when it has certainly arrived.
  ASSERT_TRUE(SendAndWait(Cmd::WithDrawConfig, R"({"withDrawType":2})"));
  ServedRequest got = server.Received().at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.path, "/api/v1/withdraw/config");
  EXPECT_EQ(got.body, R"({"withDrawType":2})");
  EXPECT_EQ(got.Header("isTest"), "ok");
  EXPECT_EQ(got.Header("Content-Type"), "application/json");
  // The signature comes from the SDK and belongs to normal builds; a test build identifies itself
  // with the isTest header alone.
  EXPECT_FALSE(got.HasHeader("Authorization"));
}

TEST_F(GL_ServerCommunicationTest, AnEmptyBodySendsNoUploadButEveryHeader) {
  // A normal build with an SDK that signs but should never be asked to wrap an empty body.
  auto sdk = std::make_shared<platform::MethodTable>(GL_SDK::EntryClassName);
  // Counts calls to the wrapping method over both builds. Its return value would also show up as a
  // request body, so a wrong call is visible twice.
  int wrapped = 0;
  sdk->Method("getAuthorization", [](const auto&) { return "IQW1 signed"; });
  sdk->Method("getHttpBody", [&wrapped](const auto&) {
    ++wrapped;
    return "wrapped";
  });
  // Hands the reply back unchanged, so the server can answer in plain JSON although a normal build
  // passes replies through the SDK.
  sdk->Method("getResponseBody", [](const auto& args) { return platform::JavaValue::At(args, 0).AsString(); });
  platform::JavaBridge::RegisterClass(GL_SDK::EntryClassName, sdk);
  GL_SDK::instance().Init();

  Reply(R"({"code":200})");
  for (bool testBuild : {true, false}) {
    SCOPED_TRACE(testBuild ? "test build" : "normal build");
    AppSetting::IsTestHost = testBuild;
    // The reply has no data, so the expected value is the empty string. A callback that was never
    // called would give nullopt and fail.
    ASSERT_EQ(SendAndWait(Cmd::Clockin, ""), "");
    // Requests pile up over the two passes, so the newest one belongs to the current build type.
    ServedRequest got = server.Received().back();
    EXPECT_TRUE(got.body.empty());
    EXPECT_EQ(got.Header("Content-Length"), "0");
    EXPECT_EQ(got.Header("Content-Type"), "application/json");
    EXPECT_EQ(got.HasHeader("isTest"), testBuild);
    // Header() gives an empty string for a header that is absent, which is what the test build is
    // expected to show.
    EXPECT_EQ(got.Header("Authorization"), testBuild ? "" : "IQW1 signed");
  }
  EXPECT_EQ(wrapped, 0);
}

TEST_F(GL_ServerCommunicationTest, ABodyTheSdkCannotWrapIsNotSentBare) {
  // A normal build whose SDK fails to wrap (its fallback is "").
  auto sdk = std::make_shared<platform::MethodTable>(GL_SDK::EntryClassName);
  sdk->Method("getAuthorization", [](const auto&) { return "IQW1 signed"; });
  // An empty result means the wrapping failed. Since this body is not empty, the client can tell
  // failure apart from having nothing to wrap.
  sdk->Method("getHttpBody", [](const auto&) { return ""; });
  platform::JavaBridge::RegisterClass(GL_SDK::EntryClassName, sdk);
  GL_SDK::instance().Init();
  AppSetting::IsTestHost = false;

  Reply(R"({"code":200,"data":{}})");
  Log::Capture capture;
  EXPECT_FALSE(SendAndWait(Cmd::WithDraw, R"({"withDrawId":7})"));
  // Beyond the missing callback, the server must not have seen any request: a plain body must not
  // leave a normal build.
  EXPECT_EQ(server.ReceivedCount(), 0u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "WithDraw not sent: the SDK did not wrap its body"));
}

TEST_F(GL_ServerCommunicationTest, PathSubstitutionsReachTheServer) {
  Reply(R"({"code":200,"data":"ok"})");
  // Works on a copy, so the changed path does not end up in the shared table that other tests
  // read.
  TableNetworkRequestData row = *GameDataTable::GetTableNetworkRequestData(static_cast<int>(Cmd::TaskReward));
  row.JointURL = "/api/v1/task/{taskId}/claim?day={day}&again={taskId}";
  std::optional<std::string> data;
  // RealSend() takes the row directly and skips the lookup by command, which allows a path that no
  // table row has. {taskId} occurs twice and both places become 17, in the query as well;
  // {missing} matches nothing and is passed over.
  Comm().RealSend(row, Cmd::TaskReward, "{}", [&](const std::string& d) { data = d; },
                  {{"{taskId}", "17"}, {"{missing}", "x"}, {"{day}", "3"}});
  ASSERT_TRUE(PumpUntilIdle());
  EXPECT_EQ(data, "ok");
  EXPECT_EQ(server.Received().at(0).path, "/api/v1/task/17/claim?day=3&again=17");
}

TEST_F(GL_ServerCommunicationTest, CommandsWithoutARowOrAddressAreLoggedAndNotSent) {
  Log::Capture capture;
  // The log line is checked before any frame is stepped, so the missing row must be reported
  // inside Send() itself.
  Comm().Send(static_cast<Cmd>(12345), "{}", [](const std::string&) { ADD_FAILURE(); });
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "no network request row for 12345"));

  TableNetworkRequestData row = *GameDataTable::GetTableNetworkRequestData(static_cast<int>(Cmd::Clockin));
  // The request row is valid this time, but it points to address row 99, which doesn't exist; this
  // is found in a later step than a missing request row.
  row.URL = 99;
  Comm().RealSend(row, Cmd::Clockin, "{}", [](const std::string&) { ADD_FAILURE(); });
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "server address row 99"));
  Frames(3);
  EXPECT_EQ(Comm().RunningExchanges(), 0u);
  EXPECT_EQ(server.ReceivedCount(), 0u);
}

TEST_F(GL_ServerCommunicationTest, SecretsNeverReachTheLog) {
  Reply(R"({"code":200,"data":{"nickname":"","usersecret":"fresh-secret-9"}})");
  Log::Capture capture;
  // The request and the reply spell the key differently, with a capital S and without. Both
  // spellings have to be masked.
  ASSERT_TRUE(SendAndWait(Cmd::LoginGuest, R"({"userSecret":"old-secret-1","vc":1})"));
  bool sawSend = false;
  // Goes through every captured line, so the request and the reply are both covered wherever they
  // are logged.
  for (const platform::LogLine& line : capture.Lines()) {
    EXPECT_EQ(line.text.find("old-secret-1"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("fresh-secret-9"), std::string::npos) << line.text;
    // Position 0 means the line must start with this text: the value is masked and the rest of the
    // body stays readable. Without `sawSend` the test would also pass if nothing were logged.
    sawSend = sawSend || line.text.find(R"(~~~[Send]LoginGuest [Json] {"userSecret":"***","vc":1})") == 0;
  }
  EXPECT_TRUE(sawSend);
  // An escaped quote inside the value must not end the masking early, and the key's name used as a
  // value of another field is left alone.
  EXPECT_EQ(GL_ServerCommunication::RedactSecrets(R"({"userSecret":"a\"b","x":"userSecret"})"),
            R"({"userSecret":"***","x":"userSecret"})");
  // An empty value stays empty, so the log still shows that no value was sent.
  EXPECT_EQ(GL_ServerCommunication::RedactSecrets(R"({"userSecret":"","usersecret":"z"})"),
            R"({"userSecret":"","usersecret":"***"})");
  // White space, even a line break, may stand around the colon without hiding the value from the
  // masking.
  EXPECT_EQ(GL_ServerCommunication::RedactSecrets("{\"usersecret\" :\n \"z1\", \"userSecret\": \"z2\"}"),
            "{\"usersecret\" :\n \"***\", \"userSecret\": \"***\"}");
}

// [SECTION] Addresses

TEST_F(GL_ServerCommunicationTest, TheAddressColumnFollowsServerTypeAndUrlMode) {
  // Every column gets a different address, so the returned text tells which column was read.
  TableNetworkURLData row;
  row.ID = 1;
  row.TestURL = "127.0.0.1:{port}";
  row.IntranetTest = "10.0.0.1:1";
  row.URL_CO = "co.example";
  row.URL_SS = "ss.example";
  row.URL_USA = "us.example";
  Comm().SetServerPort(8123);
  struct Case {
    EServerType type;
    ::UrlMode mode;
    const char* address;
  };
  // Test and Local both take TestURL with {port} filled in, whatever the mode. For Noraml the mode
  // decides between URL_SS and URL_CO. IntranetTest and URL_USA are filled in but are not the
  // answer in any of these cases.
  const Case cases[] = {
      {EServerType::Test, ::UrlMode::SelfSupport, "127.0.0.1:8123"},
      {EServerType::Local, ::UrlMode::Cooperation, "127.0.0.1:8123"},
      {EServerType::Noraml, ::UrlMode::SelfSupport, "ss.example"},
      {EServerType::Noraml, ::UrlMode::Cooperation, "co.example"},
  };
  for (const Case& c : cases) {
    AppSetting::ServerType = c.type;
    AppSetting::_UrlMode = c.mode;
    EXPECT_EQ(Comm().ServerAddress(row), c.address);
  }
  // Another server given on the command line replaces every column.
  Comm().SetServerAddress("192.168.1.20:9000");
  EXPECT_EQ(Comm().ServerAddress(row), "192.168.1.20:9000");
  // An empty address removes the override; otherwise it would win again and hide the missing-port
  // case below.
  Comm().SetServerAddress("");
  Log::Capture capture;
  AppSetting::ServerType = EServerType::Test;
  // With port 0 there is nothing to put in for {port}, so the result is an empty address and an
  // error, not a text with the placeholder left in it.
  Comm().SetServerPort(0);
  EXPECT_EQ(Comm().ServerAddress(row), "");
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs the server port"));
}

TEST_F(GL_ServerCommunicationTest, PathSubstitutionReplacesEveryOccurrenceInListOrder) {
  using P = std::vector<UrlParams>;
  EXPECT_EQ(GL_ServerCommunication::BuildPath("/a/{id}", {}), "/a/{id}");
  EXPECT_EQ(GL_ServerCommunication::BuildPath("/a/{id}/{id}", P{{"{id}", "7"}}), "/a/7/7");
  // A name that doesn't occur changes nothing, and an empty name is skipped, since an empty text
  // would match at every position.
  EXPECT_EQ(GL_ServerCommunication::BuildPath("/a/{id}", P{{"{no}", "x"}, {"", "y"}}), "/a/{id}");
  // Each substitution works on the result of the one before: {x} becomes {y}, which then becomes
  // 2. With the two entries swapped the result would be /a/{y}.
  EXPECT_EQ(GL_ServerCommunication::BuildPath("/a/{x}", P{{"{x}", "{y}"}, {"{y}", "2"}}), "/a/2");
}

// [SECTION] Remote images

class RemoteImageTest : public GL_ServerCommunicationTest {
protected:
  // The base set-up runs first, then the persistent path is pointed at the test's scratch
  // directory, so cached images land there and each test can check exact files.
  void SetUp() override {
    GL_ServerCommunicationTest::SetUp();
    platform::Paths::SetPersistentDataPath(dir.Path());
  }
  ScratchDir dir;
};

constexpr char kPngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR-head-image";
// The length is given because the data contains zero bytes: built from the pointer alone, the
// string would end at the first of them, after 8 bytes. The 1 taken off is the literal's closing
// zero.
const std::string kPng(kPngBytes, sizeof kPngBytes - 1);

TEST_F(RemoteImageTest, TheFirstRequestDownloadsAndCachesTheSecondIsServedFromTheCache) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Of(200, kPng, "image/png"); });
  // The address has a query and characters outside ASCII. The cache name is the MD5 of the whole
  // text, so neither can lead to an unusable file name.
  const std::string url = server.Url("/wx/头像.png?size=132");
  std::vector<ServerTexture> got;
  Comm().GetTexturePic(url, [&](const ServerTexture& t) { got.push_back(t); });
  ASSERT_TRUE(iqtest::PumpFramesUntil([&] { return !got.empty(); }));

  const std::string path = dir.File("ServerTexture/" + platform::Digest::Md5Hex(url));
  EXPECT_EQ(GL_ServerCommunication::TextureCachePath(url), path);
  EXPECT_EQ(got[0].bytes, std::vector<std::uint8_t>(kPng.begin(), kPng.end()));
  EXPECT_EQ(got[0].path, path);
  EXPECT_EQ(ScratchDir::Read(path), kPng);
  // One successful download raises `saves` once. The cached answer below must leave it at 1, as it
  // writes nothing new.
  EXPECT_EQ(saves, 1);

  // At once, from the file: no frame, no request.
  Comm().GetTexturePic(url, [&](const ServerTexture& t) { got.push_back(t); });
  // No frame was stepped since the call, so a cache hit must run the callback before
  // GetTexturePic() returns.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[1].bytes, got[0].bytes);
  EXPECT_EQ(server.ReceivedCount(), 1u);
  EXPECT_EQ(saves, 1);
}

TEST_F(RemoteImageTest, FailedOrNonImageDownloadsCallNothingAndCacheNothing) {
  struct Case {
    const char* what;
    ServedReply reply;
  };
  // The first case has good image bytes under a 404, the second a 200 with a web page, the third a
  // 200 without content. The status and the content therefore both have to be right.
  const Case cases[] = {
      {"not found", ServedReply::Of(404, kPng, "image/png")},
      {"not an image", ServedReply::Of(200, "<html>login</html>", "text/html")},
      {"empty", ServedReply::Of(200, "", "image/png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetHandler([reply = c.reply](const ServedRequest&) { return reply; });
    // Every case has its own address and so its own cache file; a file left by one case can't
    // influence the next.
    const std::string url = server.Url(std::string("/img/") + c.what);
    Log::Capture capture;
    bool called = false;
    Comm().GetTexturePic(url, [&](const ServerTexture&) { called = true; });
    // There is no callback to wait for in these cases, so the wait is for the HTTP client to have
    // no requests left.
    ASSERT_TRUE(iqtest::PumpFramesUntil([&] { return platform::HttpClient::PendingRequests() == 0; }));
    EXPECT_FALSE(called);
    EXPECT_FALSE(std::filesystem::exists(GL_ServerCommunication::TextureCachePath(url)));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "~~~GetTexture"));
  }
  EXPECT_EQ(saves, 0);
}

TEST_F(RemoteImageTest, EmptyAndNonWebUrlsAreNotFetched) {
  Log::Capture capture;
  bool called = false;
  for (std::string url : {std::string(), std::string("file:///etc/passwd"), std::string("ftp://x/y.png")})
    Comm().GetTexturePic(url, [&](const ServerTexture&) { called = true; });
  Frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(platform::HttpClient::PendingRequests(), 0u);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "only http and https"));
  // TextureCacheName() gives only the digest, whereas TextureCachePath() puts the cache directory
  // in front of it.
  EXPECT_EQ(GL_ServerCommunication::TextureCacheName("http://a/b.png"), platform::Digest::Md5Hex("http://a/b.png"));
  EXPECT_NE(GL_ServerCommunication::TextureCacheName("http://a/b.png"),
            GL_ServerCommunication::TextureCacheName("http://a/c.png"));
}

TEST_F(RemoteImageTest, ADamagedCacheFileIsFetchedAgain) {
  server.SetHandler([](const ServedRequest&) { return ServedReply::Of(200, kPng, "image/png"); });
  const std::string url = server.Url("/img/head.png");
  // The directory is normally missing in a new scratch directory, so it is made before the damaged
  // file is written into it.
  std::filesystem::create_directories(dir.File("ServerTexture"));
  ScratchDir::Write(GL_ServerCommunication::TextureCachePath(url), "half a pic");
  Log::Capture capture;
  std::optional<ServerTexture> got;
  Comm().GetTexturePic(url, [&](const ServerTexture& t) { got = t; });
  // A usable file would have been delivered within the call. An empty result here shows that the
  // content was examined and turned down, not merely that the file exists.
  EXPECT_FALSE(got);
  ASSERT_TRUE(iqtest::PumpFramesUntil([&] { return got.has_value(); }));
  // The fresh download must also replace the damaged file, or each later request would have to
  // fetch the image again.
  EXPECT_EQ(ScratchDir::Read(GL_ServerCommunication::TextureCachePath(url)), kPng);
}

}  // namespace
