#pragma once
// The whole chain as a player's game runs it: the game root booted on the shipped content and
// build settings, the real desktop SDK (ads complete at once, WeChat allows at once) in a scratch
// data folder, and the embedded server on loopback reading the SDK's key file, as the game
// program starts them. Requests go through the game's own pipeline, records and SDK bridge; the
// fixture only waits for them, a bounded number of frames.
//
// The player model is still a stand-in, so the fixture plays its account part: the guest login
// (also what the pipeline runs on 302) stores the reply's user secret in the save record and
// hands it to the SDK, as the model will.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/GL_Game.h"
#include "core/GameRootFixture.h"
#include "desktop_sdk/DesktopSdk.h"
#include "net/Cmd.h"
#include "net/GL_ServerCommunication.h"
#include "net/NetHooks.h"
#include "net/records/Net_CB_LoginGuest.h"
#include "net/records/Net_RequesetCommon.h"
#include "platform/JavaBridge.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/net/HttpClient.h"
#include "save/GL_CoreData.h"
#include "sdk/GL_SDK.h"
#include "sdk/SdkHooks.h"
#include "server/EmbeddedServer.h"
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
  // The moment both ends agree on: 2024-06-01 08:00 in China, far from the day's turn, so the
  // day counters and the signed headers' times are the same on every run.
  static constexpr std::int64_t kNow = 1717200000;

  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    GameRootFixture::SetUp();
    NetHooks::ResetForTests();
    SdkHooks::ResetForTests();
    platform::Paths::SetPersistentDataPath(_data.Path());

    // The order of the game program: the SDK first (it makes the key file), then the server.
    desktop_sdk::SdkSettings settings;
    settings.adMode = "instant";
    settings.loginMode = "allow";
    _sdk = desktop_sdk::DesktopSdk::Install(GL_SDK::EntryClassName, settings, _data.Path());
    ASSERT_TRUE(_sdk->HasKeys());
    // The same chain on PostgreSQL when the test program runs on it.
    std::string database;
    if (iqtest::WantsPostgres()) {
      _schema = std::make_unique<iqtest::PostgresSchema>();
      if (!_schema->ok()) GTEST_SKIP() << _schema->Why();
      database = _schema->Url();
    }
    {
      platform::Log::Capture quiet;
      auto started = iq_server::EmbeddedServer::Start(
          {.dataDir = _data.Path(), .keysPath = _sdk->KeyFile(), .configPath = {}, .mediaDir = {}, .port = 0},
          database);
      ASSERT_TRUE(started.ok()) << started.error();
      _server = std::move(started.value());
    }
    _server->Clock().Set(kNow);
    _sdk->SetClock([] { return kNow * 1000; });
    GL_ServerCommunication::instance().SetServerPort(_server->Port());

    Boot();
    ASSERT_TRUE(GL_SDK::instance().HasSdk());
    ASSERT_FALSE(AppSetting::IsTestHost) << "the shipped build wraps its requests";
    NetHooks::loginGuest = [this] { SendLoginGuest(); };
    // What the start-up flow does once the agreement is accepted: the common request fields,
    // then the late ones the SDK reports a moment later.
    GL_Game::instance().RefreshNetCommonInfo();
    ASSERT_TRUE(iqtest::PumpFramesUntil([] { return !GL_Game::instance().NetCommonInfo().cityId.empty(); },
                                        kMaxFrames));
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
  // Waits until no request is in flight or parked (reports sent without a callback).
  bool Settle() {
    return iqtest::PumpFramesUntil(
        [] { return Comm().RunningExchanges() == 0 && GL_SDK::instance().ParkedRequests() == 0; }, kMaxFrames);
  }

  // The player model's guest login: a plain common request; the reply's user secret goes to the
  // save record and the SDK.
  void SendLoginGuest() {
    ++guestLogins;
    Comm().Send(Cmd::LoginGuest, JsonHelper::ToJson(MakeRequest<Net_RequesetCommon>()), [](const std::string& data) {
      Net_CB_LoginGuest reply;
      if (!platform::Json::Read(data, reply) || reply.usersecret.empty()) return;
      SetUserSecret(reply.usersecret);
    });
  }
  // Logs in as a guest and waits for the secret; false when none arrived.
  bool LoginAsGuest() {
    const std::string before = UserSecret();
    SendLoginGuest();
    return iqtest::PumpFramesUntil([&] { return UserSecret() != before && Comm().RunningExchanges() == 0; },
                                   kMaxFrames);
  }
  static void SetUserSecret(const std::string& secret) {
    GL_CoreData::instance().ArchivedData()._userSecret = secret;
    GL_CoreData::instance().SaveData();
    GL_SDK::instance().SetUserSecret(secret);
  }
  static std::string UserSecret() { return GL_CoreData::instance().ArchivedData()._userSecret; }

  // The server's account of the player whose secret the game holds.
  std::optional<iq_server::Account> ServerAccount() {
    return Store().FindAccountByHash(iq_server::UserSecrets::Hash(UserSecret()));
  }
  iq_server::Storage& Store() { return _server->Store(); }
  desktop_sdk::DesktopSdk& Sdk() { return *_sdk; }

  int guestLogins = 0;

private:
  ScratchDir _data;
  std::unique_ptr<iqtest::PostgresSchema> _schema;  // dropped after the server that uses it
  std::shared_ptr<desktop_sdk::DesktopSdk> _sdk;
  std::unique_ptr<iq_server::EmbeddedServer> _server;
};

}  // namespace e2etest
