#pragma once
// The quiz as the player meets it, on a headless screen: the shipped forms (the main screen, the
// top bar, the reward and fail pop-ups), the player model with a system configuration the test
// sets, a recording SDK behind the bridge (ads report only when the test says), and a loopback
// game server in a test build that answers each command with what the test queued for it. The
// requests the game sends are recorded with their JSON bodies, in order.

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "SUIFW/FormsFixture.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UI_HintMessage.h"
#include "config/AppSetting.h"
#include "game/GL_SceneManager.h"
#include "net/GL_PlayerData.h"
#include "net/GL_ServerCommunication.h"
#include "net/NetHooks.h"
#include "platform/JavaBridge.h"
#include "platform/base/PrefsStore.h"
#include "platform/driver/TestDriver.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "protocol/Cmd.h"
#include "reward/Fly_Manager.h"
#include "protocol/records/Net_CB_SystemConfig.h"
#include "save/GL_CoreData.h"
#include "screens/Main/UI_IF_Main.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/GL_SDK.h"
#include "sdk/RecordingSdk.h"
#include "sdk/SJson.h"
#include "support/FramePump.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDir.h"
#include "tables/GameDataTable.h"
#include "tables/JsonHelper.h"

namespace quiztest {

struct Sent {
  Cmd cmd;
  std::string json;
};

class QuizFixture : public formstest::FormsFixture {
protected:
  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    FormsFixture::SetUp();
    platform::PrefsStore::SetDefaultPath(_prefs.File("prefs.sqlite3"));
    AppSetting::ServerType = EServerType::Test;
    AppSetting::IsTestHost = true;
    AppSetting::IsOpenSessId = false;
    AppSetting::IsSkipAD = false;
    AppSetting::isLog = true;
    NetHooks::ResetForTests();
    NetHooks::showHint = [](const std::string& m) { SUIFW::UI_HintMessage::_().ShowMessage(m); };
    server.SetHandler([this](const iqtest::ServedRequest& in) {
      std::lock_guard lock(_mutex);
      auto it = _replies.find(in.path);
      if (it == _replies.end()) return iqtest::ServedReply::Json(R"({"code":200})");
      std::vector<std::string>& queue = it->second;
      std::string body = queue.front();
      if (queue.size() > 1) queue.erase(queue.begin());  // the last answer stays
      if (body == "hang") return iqtest::ServedReply::Hang();
      return iqtest::ServedReply::Json(body);
    });
    GL_ServerCommunication::instance().SetServerPort(server.Port());
    GL_ServerCommunication::instance().SetSendListener(
        [this](Cmd cmd, const std::string& json) { sent.push_back({cmd, json}); });
    sdk.Register();
    GL_SDK::instance().Init();
    GL_CoreData::instance().LoadArchivedData();
  }
  void TearDown() override {
    platform::HttpClient::ResetForTests();
    NetHooks::ResetForTests();
    AppSetting::ResetToDefaults();
    FormsFixture::TearDown();
    platform::PrefsStore::ResetDefault();
    platform::JavaBridge::ClearForTests();
  }

  // The forms, the player on `level` with a system configuration, a fresh quiz over the answer
  // table, and the main screen shown.
  void StartAt(int level, int coins = 0, int fen = 0, int tier = 0) {
    Boot();
    Net_CB_SystemConfig config;
    config.userLevel = level;
    config.coupon = coins;
    config.bogus = fen;
    config.playerLayer = tier;
    GL_PlayerData::instance().Init();
    GL_PlayerData::instance().CB_SystemConfig(config);
    Logic::Fly::Fly_Manager::instance().Init();
    GL_SceneManager::instance().Init();
    Show(SUIFW::SysDefine::UI_Path_Main);
    Frames(2);
  }

  // The server answers `cmd` with these envelopes in turn, the last one from then on ("hang": no
  // answer until the server stops).
  void Answer(Cmd cmd, std::vector<std::string> replies) {
    std::lock_guard lock(_mutex);
    _replies[GameDataTable::GetTableNetworkRequestData(static_cast<int>(cmd))->JointURL] = std::move(replies);
  }
  static std::string Reward(int type, int num) {
    return R"({"code":200,"data":{"rewards":[{"type":)" + std::to_string(type) + R"(,"num":)" + std::to_string(num) +
           "}]}}";
  }

  // The requests of one command sent so far.
  std::vector<std::string> SentOf(Cmd cmd) const {
    std::vector<std::string> out;
    for (const Sent& s : sent)
      if (s.cmd == cmd) out.push_back(s.json);
    return out;
  }
  // Runs frames until no exchange is running (false when some did not end in the bound).
  static bool Settle(int maxFrames = 400) {
    return iqtest::PumpFramesUntil([] { return GL_ServerCommunication::instance().RunningExchanges() == 0; }, maxFrames);
  }
  static bool PumpUntil(const std::function<bool()>& done, int maxFrames = 400) {
    return iqtest::PumpFramesUntil(done, maxFrames);
  }

  // The player taps choice `index` on the main screen (false when something covers it).
  static bool TapChoice(int index) {
    return static_cast<bool>(platform::TestDriver::Tap("*/ChoiceBtn" + std::to_string(index)));
  }
  // The SDK reports the ad of `site` watched to its end (true) or failed to show (false).
  static void AdResult(const std::string& site, bool watched) {
    SJson report{site, 1, "", ""};
    if (watched) GL_AD_Logic::instance().RealAdPlayCompleted(report);
    else GL_AD_Logic::instance().AdShowFailed(report);
  }

  static SUIFW::Diplomats::Main::UI_IF_Main* MainForm() {
    return dynamic_cast<SUIFW::Diplomats::Main::UI_IF_Main*>(M().GetMain());
  }
  static GL_GameMode_Answer& Mode() { return *GL_SceneManager::instance().CurGameMode(); }
  static GL_PlayerData& Player() { return GL_PlayerData::instance(); }
  static bool Shown(const std::string& form) { return M().IsShow(form); }
  // The toasts waiting, the one on screen first.
  static std::vector<std::string> Toasts() {
    SUIFW::UI_HintMessage* hints = SUIFW::UI_HintMessage::Current();
    if (!hints) return {};
    return {hints->Queue().begin(), hints->Queue().end()};
  }
  // The sessId member of a request body.
  static std::string SessIdOf(const std::string& json) { return JsonHelper::GetJsonValue(json, "sessId"); }

  iqtest::LoopbackServer server;
  sdktest::RecordingSdk sdk;
  std::vector<Sent> sent;

private:
  ScratchDir _prefs;
  std::mutex _mutex;
  std::map<std::string, std::vector<std::string>> _replies;
};

}  // namespace quiztest
