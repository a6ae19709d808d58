/*
 * Drives the game root from boot through loading into the main state and checks what it does on
 * the way: the state events and server requests it sends, the play-time limit for minors, when the
 * saved record is written, and how a blocked player is told. Tests call Boot() first, since it
 * sets up the singletons they read, and attach their listeners at the point from which they want
 * to record. Time passes only through Frames(), so seconds can be counted in frames.
 */
#include <gtest/gtest.h>

#include "SUIFW/UI_Diplomats.h"
#include "core/GameRootFixture.h"
#include "core/GL_Game.h"
#include "core/GL_GameEvent.h"
#include "core/MethodExeTool.h"
#include "SUIFW/SysDefine.h"
#include "SUIFW/UIManager.h"
#include "net/GL_PlayerData.h"
#include "net/NetHooks.h"
#include "platform/driver/TestDriver.h"
#include "platform/ui/Text.h"
#include "support/FramePump.h"
#include "net/GL_ServerCommunication.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/base/Log.h"
#include "platform/base/PrefsStore.h"
#include "reward/Fly_Manager.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "save/GL_Time.h"
#include "config/GL_ConstData.h"
#include "sdk/FF_Interstitial.h"
#include "sdk/GL_SDK.h"
#include "support/ScratchDir.h"
#include "tables/JsonHelper.h"

using namespace platform;

namespace {

class GL_GameTest : public coretest::GameRootFixture {
protected:
  void Listen() {
    // Only payloads that hold a game state are kept. Events that are queued but not yet delivered
    // at the time of this call are recorded too, which is how Boot's Loading event still shows up.
    GL_GameEvent::instance().RegisterEvent(
        EEventID::GameState, EventCallBack::Keyed(this, "state", [this](EventParamPtr p) {
          if (auto s = std::dynamic_pointer_cast<EventParam<EGameState>>(p)) states.push_back(s->_param());
        }));
  }
  std::string Stored() { return GL_PlayerPrefs::GetString(EPrefsKey::CoreData); }
  // Records every command the game hands to the pipeline, with the kind it asks for.
  void RecordRequests() {
    GL_ServerCommunication::instance().SetSendListener([this](Cmd cmd, const std::string& json) {
      // Withdrawal requests name their kind in a different field from the others. A request
      // without a kind is recorded by its command alone, as with SystemConfig, and one with a kind
      // as in WithDrawConfig:7.
      std::string kind = JsonHelper::GetJsonValue(json, cmd == Cmd::WithDrawConfig ? "withDrawType" : "type");
      requests.push_back(to_string(cmd) + (kind.empty() ? "" : ":" + kind));
    });
  }

  std::vector<EGameState> states;
  std::vector<std::string> requests;
};

TEST_F(GL_GameTest, BootRunsEveryStepAndEntersLoading) {
  GL_Game& game = Boot();
  EXPECT_EQ(game.GameState(), EGameState::Loading);
  EXPECT_EQ(Application::TargetFrameRate(), 40);
  EXPECT_FALSE(Application::MultiTouchEnabled());
  EXPECT_EQ(GL_CoreData::instance().Language(), ELanguage::CN);
  EXPECT_TRUE(SUIFW::UI_Diplomats::instance().IsInitialized());
  EXPECT_TRUE(FF_Interstitial::instance().IsInitialized());
  EXPECT_TRUE(Logic::Fly::Fly_Manager::instance().IsInitialized());
  EXPECT_FALSE(game.IsInitialize()) << "the second phase waits for the start-up flow";
}

TEST_F(GL_GameTest, FirstRunRecordCarriesTheSdksAppVersion) {
  auto sdk = std::make_shared<MethodTable>(GL_SDK::EntryClassName);
  sdk->StaticMethod("getInstance", [](const auto&) {});
  sdk->Method("setContext", [](const auto&) {});
  sdk->Method("appVersion", [](const auto&) { return "3.1.4"; });
  JavaBridge::RegisterClass(sdk->ClassName(), sdk);
  Boot();
  // The registered class is cleared straight after boot, so the record checked below must already
  // hold its own copy of the version.
  JavaBridge::ClearForTests();
  EXPECT_TRUE(GL_CoreData::instance()._isFirstGame);
  EXPECT_EQ(GL_CoreData::instance().ArchivedData()._appVersion, "3.1.4");
}

TEST_F(GL_GameTest, SettingTheCurrentStateSendsNothing) {
  GL_Game& game = Boot();
  Listen();
  game.SetGameState(EGameState::Loading);  // already loading: no second event
  EnterMainState();
  Frames(1);
  // Boot's Loading and then GameMain, delivered newest first.
  ASSERT_EQ(states, (std::vector<EGameState>{EGameState::GameMain, EGameState::Loading}));
  // Recording starts only after the main state has been entered, so the requests of that first
  // entry are not counted against the repeated call.
  RecordRequests();
  game.SetGameState(EGameState::GameMain);
  Frames(1);
  EXPECT_EQ(states.size(), 2u);
  EXPECT_TRUE(requests.empty()) << "DoGameMain did not run again";
}

TEST_F(GL_GameTest, FirstMainStateSendsTheEightConfigurationsThenTheSystemConfiguration) {
  Boot();
  // This runs before RecordRequests(), which keeps the clock-in request out of the list that is
  // compared below.
  GL_Game::instance().Init();  // asks for the clock-in configuration
  RecordRequests();
  GL_Game::instance().SetGameState(EGameState::GameMain);
  const std::vector<std::string> want = {
      "WithDrawConfig:7", "WithDrawConfig:1", "WithDrawConfig:3", "VideoRedConfig:1", "VideoRedConfig:2",
      "VideoRedConfig:3", "VideoRedConfig:4", "VideoRedConfig:5", "SystemConfig"};
  // The whole list is compared, so the order counts as well: the withdrawal kinds 7, 1, 3, then
  // the video kinds 1 to 5, and the system configuration last.
  EXPECT_EQ(requests, want);
  EXPECT_EQ(GL_CoreData::instance().ArchivedData()._videoRedpackNextGetTime, std::vector<double>(6, -1))
      << "the second boot phase gives every red packet kind its cool-down slot";
}

TEST_F(GL_GameTest, MinorsPlayTimeCountsWholeSecondsAndDropsFractions) {
  GL_Game& game = Boot();
  EnterMainState();
  Frames(1);
  ASSERT_EQ(game.GameState(), EGameState::GameMain);
  ArchivedData_Character& record = GL_CoreData::instance().ArchivedData();
  Frames(100);  // 2.5 s with the counter off
  EXPECT_EQ(record._antiTime, 0);
  record.anti = true;
  // 100 frames of 0.025 s make 2.5 s, of which two whole seconds are counted and half a second
  // stays pending.
  Frames(100, 0.025f);
  EXPECT_EQ(record._antiTime, 2) << "2.5 s count as two whole seconds";
  Frames(1, 0.6f);  // 0.5 s left over + 0.6 s: one more second, and the rest is dropped
  EXPECT_EQ(record._antiTime, 3);
  Frames(1, 0.6f);
  EXPECT_EQ(record._antiTime, 3) << "the 0.1 s fraction was lost";
}

TEST_F(GL_GameTest, AMinorsDayEndsAtNinetyMinutesAndANewDayStartsTheCountAgain) {
  GL_Game& game = Boot();
  EnterMainState();
  Frames(1);
  ArchivedData_Character& record = GL_CoreData::instance().ArchivedData();
  // Days are counted as whole spans of 86400 s since 1970, so 172800 s would be day 2. The stored
  // day uses the same count, which makes today - 1 yesterday.
  const int today = static_cast<int>(GL_Time::Today().SecondsSince1970() / 86400);
  record.anti = true;
  record._antiDay = today - 1;
  // 6000 s is more than the 90 minutes (5400 s) of a day. If the old count were kept, the dialog
  // would open at once, which the check further down rules out.
  record._antiTime = 6000;  // yesterday's count
  // 41 frames are 1.025 s, just over one second, so the count must end at 1 and not at 6001.
  Frames(41);
  EXPECT_EQ(record._antiTime, 1) << "a new day counts from nothing";
  EXPECT_EQ(record._antiDay, today);
  auto& forms = SUIFW::UI_Diplomats::instance().GetUIManager();
  EXPECT_FALSE(forms.IsShow(SUIFW::SysDefine::UI_Path_TipsPage));

  // Two seconds short of the limit, and the 2.5 s that follow add exactly two whole seconds,
  // enough to reach it.
  record._antiTime = GL_ConstData::AntiTime - 2;
  Frames(100);
  ASSERT_TRUE(forms.IsShow(SUIFW::SysDefine::UI_Path_TipsPage)) << "the day's 90 minutes are used up";
  GameObject* text = TestDriver::Find("TipsPage/Panel/Description");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(text->GetComponent<Text>()->GetText().find("超过90分钟"), std::string::npos);
  // Reaching the limit opens the dialog over the game but does not leave the main state.
  EXPECT_EQ(game.GameState(), EGameState::GameMain);
}

TEST_F(GL_GameTest, SaveIsFlushedAtMostOncePerSecondAndNeverWhileLoading) {
  GL_Game& game = Boot();
  // SaveData() only marks the record as changed; writing it to the preferences is a separate step
  // that happens later.
  GL_CoreData::instance().SaveData();
  EXPECT_EQ(Stored(), "") << "nothing is written at boot";
  // 40 frames are a full second, long enough for a flush if loading did not hold it back.
  Frames(40);  // loading, waiting for a server that is not there
  EXPECT_EQ(Stored(), "") << "no flush while loading";
  EnterMainState();
  ASSERT_EQ(game.GameState(), EGameState::GameMain);
  Frames(1);
  std::string first = Stored();
  EXPECT_FALSE(first.empty()) << "the first main frame flushes";
  int writes = 0;
  std::string last = first;
  for (int i = 0; i < 80; ++i) {  // two seconds of frames, each one marking the record dirty
    // The number changes in each frame, so whenever the record is written the stored text differs
    // from the last one and the write can be counted.
    GL_CoreData::instance().ArchivedData()._gameNumber++;
    GL_CoreData::instance().SaveData();
    Frames(1);
    if (Stored() != last) {
      ++writes;
      last = Stored();
    }
  }
  EXPECT_GE(writes, 1);
  // 80 frames of 0.025 s are two seconds, and one write per second allows two at most. The lower
  // bound catches a game that has stopped writing altogether.
  EXPECT_LE(writes, 2);
}

TEST_F(GL_GameTest, GoingToTheBackgroundOrQuittingWritesTheChangedRecordAtOnce) {
  Boot();
  Frames(1);
  ASSERT_EQ(GL_Game::instance().GameState(), EGameState::Loading);
  ArchivedData_Character& record = GL_CoreData::instance().ArchivedData();

  record._gameNumber = 7;
  GL_CoreData::instance().SaveData();
  // No frame runs between this call and the check, so the record must be written inside the pause
  // notification itself, without waiting for the once-a-second flush.
  Engine::Instance().NotifyPause(true);
  EXPECT_NE(Stored().find("\"_gameNumber\":7"), std::string::npos) << "also while loading";
  Engine::Instance().NotifyPause(false);

  record._gameNumber = 8;
  GL_CoreData::instance().SaveData();
  // A quit asked for during a frame (a closed window) is told at its end.
  MethodExeTool::Invoke(MethodExeTool::Handler([] { Engine::Instance().RequestQuit(); }), 0);
  Frames(10);  // the deferred calls run one a frame
  ASSERT_TRUE(Engine::Instance().QuitRequested());
  // The game is still loading, when the regular flush does not write, so the 8 can only have been
  // stored by the quit.
  EXPECT_NE(Stored().find("\"_gameNumber\":8"), std::string::npos);
}

TEST_F(GL_GameTest, ABlockedPlayerReadsWhyAndTheGameQuitsOnlyWhenTheDialogIsClosed) {
  Boot();
  auto& ui = SUIFW::UI_Diplomats::instance();
  // Returns a marker text when the dialog is not open, so a failed comparison says so and does not
  // crash on a null node.
  auto shownMessage = [] {
    GameObject* node = TestDriver::Find("Alert/Panel/Message");
    return node ? node->GetComponent<Text>()->GetText() : std::string("(not shown)");
  };
  NetHooks::blocked("");
  Frames(20);
  EXPECT_EQ(shownMessage(), GL_Game::kBlockedDefault) << "a clear default when the server says nothing";
  ui.CloseUI(SUIFW::SysDefine::UI_Path_Alert);
  // The quit follows the closing of the dialog within 40 frames and need not happen inside
  // CloseUI() itself.
  ASSERT_TRUE(iqtest::PumpFramesUntil([] { return Engine::Instance().QuitRequested(); }, 40));
}

TEST_F(GL_GameTest, ABlockedPlayerSeesTheServersMessageOnce) {
  Boot();
  NetHooks::blocked("账号因违规已被封禁");
  NetHooks::blocked("账号因违规已被封禁");  // every refused request says so: one dialog
  Frames(20);
  GameObject* message = TestDriver::Find("Alert/Panel/Message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->GetComponent<Text>()->GetText(), "账号因违规已被封禁");
  // 200 frames are about five seconds, which shows that no timer closes the dialog or ends the
  // game on its own.
  Frames(200);
  EXPECT_FALSE(Engine::Instance().QuitRequested()) << "the game waits until the player has read it";
}

TEST_F(GL_GameTest, LocationCallbackKeepsFieldsThatArriveEmpty) {
  GL_Game& game = Boot();
  game.WaitIpCallback(R"({"cityId":"0571","provinceId":"33","abTest":"B"})");
  // The empty cityId leaves 0571 in place, provinceId changes from 33 to 34, planId is filled for
  // the first time, and the absent abTest keeps its B.
  game.WaitIpCallback(R"({"cityId":"","provinceId":"34","planId":"p9"})");
  game.WaitIpCallback("");
  // Neither an empty answer nor one that cannot be parsed may clear fields that are already set,
  // so the values below are those left by the first two calls.
  game.WaitIpCallback("not json");
  EXPECT_EQ(game.NetCommonInfo().cityId, "0571");
  EXPECT_EQ(game.NetCommonInfo().provinceId, "34");
  EXPECT_EQ(game.NetCommonInfo().planId, "p9");
  EXPECT_EQ(game.NetCommonInfo().abTest, "B");
}

}  // namespace
