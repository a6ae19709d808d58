#pragma once
// The whole chain as a player's game runs it: the game root booted on the shipped content and
// build settings, the real desktop SDK (ads complete at once, WeChat allows at once) in a scratch
// data folder, and the embedded server on loopback reading the SDK's key file, as the game
// program starts them. The game starts up on its own before a test begins (its guest login, and
// the WeChat login the server's rules ask a first start for); requests go through the game's own
// pipeline, records and SDK bridge, and the fixture only waits for them, a bounded number of
// frames.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/GL_Game.h"
#include "core/GL_SceneSwitch.h"
#include "core/GameRootFixture.h"
#include "desktop_sdk/DesktopSdk.h"
#include "protocol/Cmd.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/MakeRequest.h"
#include "net/NetHooks.h"
#include "protocol/records/Net_RequesetCommon.h"
#include "platform/JavaBridge.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"
#include "platform/net/HttpClient.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "sdk/GL_SDK.h"
#include "sdk/SdkHooks.h"
#include "server/EmbeddedServer.h"
#include "server/ServerApp.h"
#include "server/Storage.h"
#include "server/UserSecrets.h"
#include "support/FramePump.h"
#include "support/ScratchDir.h"
#include "support/TestDatabase.h"
#include "tables/JsonHelper.h"

namespace e2etest {

class GameChainFixture : public coretest::GameRootFixture {
protected:
  // Frames a test waits for one exchange at most (at 20 ms of socket wait each).
  static constexpr int kMaxFrames = 400;
  // Frames the start-up may take: it waits up to 5 s of game time for the first configurations.
  static constexpr int kStartFrames = 2000;
  // The moment both ends agree on: 2024-06-01 08:00 in China, far from the day's turn, so the
  // day counters and the signed headers' times are the same on every run.
  static constexpr std::int64_t kNow = 1717200000;

  // How a test starts: by default a returning guest (the privacy notice agreed before, rules that
  // ask for no WeChat login), up to the main state before the test body runs.
  struct StartOptions {
    bool agreedBefore = true;   // the notice was agreed on an earlier run
    bool shippedRules = false;  // the server's own rules (a first start is asked for WeChat)
    bool serverAtBoot = true;   // the embedded server runs before the game boots
    bool realName = false;      // the rules ask for the real-name check
    int isNotice = 0;           // the rules' appControl.isNotice (2: no notice asked at all)
    int isClean = 2;            // the rules' appConfig.isClean (1: the pure version)
    bool toMainState = true;    // SetUp waits for the main state
  };
  virtual StartOptions Start() const { return {}; }

  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    GameRootFixture::SetUp();
    _quiet.reset();  // the tests capture the log themselves
    NetHooks::ResetForTests();
    SdkHooks::ResetForTests();
    platform::Paths::SetPersistentDataPath(_data.Path());
    const StartOptions start = Start();

    // The order of the game program: the SDK first (it makes the key file), then the server.
    desktop_sdk::SdkSettings settings;
    settings.adMode = "instant";
    settings.loginMode = "allow";
    _sdk = desktop_sdk::DesktopSdk::Install(GL_SDK::EntryClassName, settings, _data.Path());
    ASSERT_TRUE(_sdk->HasKeys());
    // The same chain on PostgreSQL when the test program runs on it.
    if (iqtest::WantsPostgres()) {
      _schema = std::make_unique<iqtest::PostgresSchema>();
      if (!_schema->ok()) GTEST_SKIP() << _schema->Why();
      _database = _schema->Url();
    }
    _sdk->SetClock([] { return kNow * 1000; });
    if (!start.shippedRules) _rules = GuestRules(start.realName, start.isNotice, start.isClean);
    // The pictures and voice-overs the game prefetches, as the game program serves them.
    _media = std::string(IQ_ASSETS_DIR) + "/media";
    if (start.serverAtBoot) {
      ASSERT_TRUE(StartServer());
    }

    Comm().SetSendListener([this](Cmd cmd, const std::string&) { guestLogins += cmd == Cmd::LoginGuest; });
    if (start.agreedBefore) GL_PlayerPrefs::SetInt(EPrefsKey::IsAgreeGDPR, 1);
    Boot();
    ASSERT_TRUE(GL_SDK::instance().HasSdk());
    ASSERT_FALSE(AppSetting::IsTestHost) << "the shipped build wraps its requests";
    if (start.toMainState) {
      ASSERT_TRUE(StartUp()) << "the game did not reach its main state";
    }
  }

  // Starts the embedded server (on `port`, or a free one) and points the game at it.
  bool StartServer(int port = 0) {
    platform::Log::Capture quiet;
    auto started = iq_server::EmbeddedServer::Start(
        {.dataDir = _data.Path(), .keysPath = _sdk->KeyFile(), .configPath = _rules, .mediaDir = _media, .port = port},
        _database);
    EXPECT_TRUE(started.ok()) << started.error();
    if (!started.ok()) return false;
    _server = std::move(started.value());
    _server->Clock().Set(kNow);
    GL_ServerCommunication::instance().SetServerPort(_server->Port());
    return true;
  }
  // Stops the server; the game's kept-alive connections are closed first, which the server's
  // stop would otherwise wait for.
  void StopServer() {
    platform::HttpClient::Shutdown();
    _server.reset();
  }

  // Runs the start-up to the main state, pressing the WeChat login when the loading screen asks.
  static bool StartUp() {
    bool pressed = false;
    return iqtest::PumpFramesUntil(
        [&pressed] {
          GL_SceneSwitch* flow = GL_Game::instance().SceneSwitch();
          if (!pressed && flow && flow->Status() == GL_SceneSwitch::EStatus::LoginWeChat) {
            pressed = true;
            flow->UI_OnClickWeChat();
          }
          return GL_Game::instance().GameState() == EGameState::GameMain &&
                 !GL_Game::instance().NetCommonInfo().cityId.empty() && Settled();
        },
        kStartFrames);
  }

  // The server's shipped rules, but asking nobody for the WeChat login at start (a guest plays),
  // and for the real-name check only when `realName`.
  std::string GuestRules(bool realName, int isNotice = 0, int isClean = 2) {
    std::string rules = ScratchDir::Read(iq_server::DefaultEconomyConfig());
    const std::string from = R"("appControl": {"isNotice": 1, "isRealname": 2})";
    const size_t at = rules.find(from);
    EXPECT_NE(at, std::string::npos) << "the shipped rules name appControl as " << from;
    if (at != std::string::npos)
      rules.replace(at, from.size(), platform::Cat(R"("appControl": {"isNotice": )", isNotice, R"(, "isRealname": )",
                                                   realName ? 1 : 2, "}"));
    const std::string clean = R"("appConfig": {"isClean": 2)";
    const size_t cleanAt = rules.find(clean);
    EXPECT_NE(cleanAt, std::string::npos) << "the shipped rules name appConfig as " << clean;
    if (cleanAt != std::string::npos) rules.replace(cleanAt, clean.size(), platform::Cat(R"("appConfig": {"isClean": )", isClean));
    const std::string path = _data.File("guest-rules.json");
    ScratchDir::Write(path, rules);
    return path;
  }

  void TearDown() override {
    platform::HttpClient::ResetForTests();
    GameRootFixture::TearDown();
    _server.reset();
    _sdk.reset();
    NetHooks::ResetForTests();
    SdkHooks::ResetForTests();
    platform::JavaBridge::ClearForTests();
    platform::Paths::SetPersistentDataPath("");
  }

  static GL_ServerCommunication& Comm() { return GL_ServerCommunication::instance(); }

  // Sends `cmd` with the request record `request` and waits until its reply data arrived (the
  // data) or nothing of it is left in flight (nullopt: refused, logged, no callback).
  template <class Record>
  std::optional<std::string> Exchange(Cmd cmd, const Record& request) {
    auto data = std::make_shared<std::optional<std::string>>();
    Comm().Send(cmd, JsonHelper::ToJson(request), [data](const std::string& d) { *data = d; });
    const bool settled = iqtest::PumpFramesUntil(
        [&] { return data->has_value() || (Comm().RunningExchanges() == 0 && GL_SDK::instance().ParkedRequests() == 0); },
        kMaxFrames);
    EXPECT_TRUE(settled) << to_string(cmd) << " still running after " << kMaxFrames << " frames";
    return *data;
  }
  // The same, with the reply read as `Reply` by the game's lenient reader.
  template <class Reply, class Record>
  std::optional<Reply> Ask(Cmd cmd, const Record& request) {
    std::optional<std::string> data = Exchange(cmd, request);
    if (!data) return std::nullopt;
    Reply reply;
    if (auto r = platform::Json::Read(*data, reply); !r) {
      ADD_FAILURE() << to_string(cmd) << " data is no " << platform::Json::TypeName<Reply>() << ": " << *data;
      return std::nullopt;
    }
    return reply;
  }
  static bool Settled() { return Comm().RunningExchanges() == 0 && GL_SDK::instance().ParkedRequests() == 0; }
  // Waits until no request is in flight or parked (reports sent without a callback).
  bool Settle() { return iqtest::PumpFramesUntil(Settled, kMaxFrames); }

  // True when the start-up logged the player in: the game holds a user secret.
  static bool LoggedIn() { return !UserSecret().empty(); }
  // Gives the model and the SDK another secret, as a stored one would be.
  static void SetUserSecret(const std::string& secret) {
    GL_PlayerData::instance().SetUserSecret(secret);
    GL_SDK::instance().SetUserSecret(secret);
  }
  static std::string UserSecret() { return GL_CoreData::instance().ArchivedData()._userSecret; }

  // The server's account of the player whose secret the game holds.
  std::optional<iq_server::Account> ServerAccount() {
    return Store().FindAccountByHash(iq_server::UserSecrets::Hash(UserSecret()));
  }
  iq_server::Storage& Store() { return _server->Store(); }
  desktop_sdk::DesktopSdk& Sdk() { return *_sdk; }

  // LoginGuest requests the game sent.
  int guestLogins = 0;

  std::string _rules;  // the server's rules file; "" for the shipped ones
  std::string _media;  // what the server serves at /media/

private:
  ScratchDir _data;
  std::unique_ptr<iqtest::PostgresSchema> _schema;  // dropped after the server that uses it
  std::string _database;                            // its URL; "" for SQLite in the data folder
  std::shared_ptr<desktop_sdk::DesktopSdk> _sdk;
  std::unique_ptr<iq_server::EmbeddedServer> _server;
};

}  // namespace e2etest
