#pragma once
// A fresh engine, no singletons, a loopback game server, and the network and SDK hooks recorded:
// what every pipeline and SDK-bridge test starts from. Build settings are set to a test build that
// talks to the loopback server; each test changes what it needs and the fixture puts it back.

#include <string>
#include <vector>

#include "core/SingletonRegistry.h"
#include "net/GL_ServerCommunication.h"
#include "net/NetHooks.h"
#include "config/AppSetting.h"
#include "config/DDebug.h"
#include "config/GL_ConstData.h"
#include "platform/JavaBridge.h"
#include "platform/base/Paths.h"
#include "platform/net/HttpClient.h"
#include "sdk/SdkHooks.h"
#include "support/EngineFixture.h"
#include "support/FramePump.h"
#include "support/LoopbackServer.h"

namespace nettest {

class NetFixture : public iqtest::EngineFixture {
protected:
  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    EngineFixture::SetUp();
    SingletonRegistry::ResetAllForTests();
    NetHooks::ResetForTests();
    SdkHooks::ResetForTests();
    _saved = Settings::Capture();
    AppSetting::ServerType = EServerType::Test;
    AppSetting::IsTestHost = true;
    AppSetting::IsOpenSessId = false;
    AppSetting::isLog = true;
    NetHooks::showHint = [this](const std::string& m) { hints.push_back(m); };
    NetHooks::loginGuest = [this] { ++logins; };
    NetHooks::saveData = [this] { ++saves; };
    NetHooks::userSecret = [] { return std::string("us-4711"); };
    Comm().SetServerPort(server.Port());
  }
  void TearDown() override {
    platform::HttpClient::ResetForTests();
    EngineFixture::TearDown();
    SingletonRegistry::ResetAllForTests();
    NetHooks::ResetForTests();
    SdkHooks::ResetForTests();
    _saved.Restore();
    platform::JavaBridge::ClearForTests();
    platform::Engine::ResetForTests();
    platform::Paths::SetPersistentDataPath("");
  }

  static GL_ServerCommunication& Comm() { return GL_ServerCommunication::instance(); }

  // Steps frames until every exchange has finished (false when some did not within the bound).
  bool PumpUntilIdle(int maxFrames = 1000) {
    return iqtest::PumpFramesUntil([] { return Comm().RunningExchanges() == 0; }, maxFrames);
  }

  iqtest::LoopbackServer server;
  std::vector<std::string> hints;
  int logins = 0;
  int saves = 0;

private:
  struct Settings {
    EServerType serverType;
    bool isTestHost, isOpenSessId, isLog;
    ::UrlMode urlMode;
    EBuildApp buildApp;
    static Settings Capture() {
      return {AppSetting::ServerType, AppSetting::IsTestHost, AppSetting::IsOpenSessId, AppSetting::isLog,
              AppSetting::_UrlMode, AppSetting::BuildApp};
    }
    void Restore() const {
      AppSetting::ServerType = serverType;
      AppSetting::IsTestHost = isTestHost;
      AppSetting::IsOpenSessId = isOpenSessId;
      AppSetting::isLog = isLog;
      AppSetting::_UrlMode = urlMode;
      AppSetting::BuildApp = buildApp;
    }
  };
  Settings _saved{};
};

}  // namespace nettest
