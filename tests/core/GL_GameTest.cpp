#include <gtest/gtest.h>

#include "SUIFW/UI_Diplomats.h"
#include "core/GameRootFixture.h"
#include "core/GL_Game.h"
#include "core/GL_GameEvent.h"
#include "net/GL_PlayerData.h"
#include "platform/AssetLoader.h"
#include "platform/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "reward/Fly_Manager.h"
#include "save/GL_CoreData.h"
#include "save/GL_PlayerPrefs.h"
#include "sdk/FF_Interstitial.h"
#include "sdk/GL_SDK.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace {

class GL_GameTest : public coretest::GameRootFixture {
protected:
  void Listen() {
    GL_GameEvent::instance().RegisterEvent(
        EEventID::GameState, EventCallBack::Keyed(this, "state", [this](EventParamPtr p) {
          if (auto s = std::dynamic_pointer_cast<EventParam<EGameState>>(p)) states.push_back(s->_param());
        }));
  }
  std::string Stored() { return GL_PlayerPrefs::GetString(EPrefsKey::CoreData); }

  std::vector<EGameState> states;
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
  JavaBridge::ClearForTests();
  EXPECT_TRUE(GL_CoreData::instance()._isFirstGame);
  EXPECT_EQ(GL_CoreData::instance().ArchivedData()._appVersion, "3.1.4");
}

TEST_F(GL_GameTest, SettingTheCurrentStateSendsNothing) {
  GL_Game& game = Boot();
  Listen();
  game.SetGameState(EGameState::Loading);  // already loading: no second event
  Frames(1);  // the start-up stand-in moves on to GameMain in this frame
  // Boot's Loading and the frame's GameMain, delivered newest first.
  ASSERT_EQ(states, (std::vector<EGameState>{EGameState::GameMain, EGameState::Loading}));
  size_t requests = GL_PlayerData::instance().RequestsForTests().size();
  game.SetGameState(EGameState::GameMain);
  Frames(1);
  EXPECT_EQ(states.size(), 2u);
  EXPECT_EQ(GL_PlayerData::instance().RequestsForTests().size(), requests) << "DoGameMain did not run again";
}

TEST_F(GL_GameTest, FirstMainStateSendsTheEightConfigurationsThenTheSystemConfiguration) {
  Boot();
  Frames(1);
  const std::vector<std::string> want = {
      "InitVideoRedpack",     "WithDrawConfig:7",     "WithDrawConfig:1",     "WithDrawConfig:3",
      "VideoRedpackConfig:1", "VideoRedpackConfig:2", "VideoRedpackConfig:3", "VideoRedpackConfig:4",
      "VideoRedpackConfig:5", "SystemConfig"};
  EXPECT_EQ(GL_PlayerData::instance().RequestsForTests(), want);
}

TEST_F(GL_GameTest, MinorsPlayTimeCountsWholeSecondsAndDropsFractions) {
  GL_Game& game = Boot();
  Frames(1);
  ASSERT_EQ(game.GameState(), EGameState::GameMain);
  ArchivedData_Character& record = GL_CoreData::instance().ArchivedData();
  Frames(100);  // 2.5 s with the counter off
  EXPECT_EQ(record._antiTime, 0);
  record.anti = true;
  Frames(100, 0.025f);
  EXPECT_EQ(record._antiTime, 2) << "2.5 s count as two whole seconds";
  Frames(1, 0.6f);  // 0.5 s left over + 0.6 s: one more second, and the rest is dropped
  EXPECT_EQ(record._antiTime, 3);
  Frames(1, 0.6f);
  EXPECT_EQ(record._antiTime, 3) << "the 0.1 s fraction was lost";
}

TEST_F(GL_GameTest, SaveIsFlushedAtMostOncePerSecondAndNeverWhileLoading) {
  GL_Game& game = Boot();
  GL_CoreData::instance().SaveData();
  EXPECT_EQ(Stored(), "") << "nothing is written at boot";
  Frames(1);  // a loading frame (the stand-in flow ends in it)
  EXPECT_EQ(Stored(), "") << "no flush while loading";
  ASSERT_EQ(game.GameState(), EGameState::GameMain);
  Frames(1);
  std::string first = Stored();
  EXPECT_FALSE(first.empty()) << "the first main frame flushes";
  int writes = 0;
  std::string last = first;
  for (int i = 0; i < 80; ++i) {  // two seconds of frames, each one marking the record dirty
    GL_CoreData::instance().ArchivedData()._gameNumber++;
    GL_CoreData::instance().SaveData();
    Frames(1);
    if (Stored() != last) {
      ++writes;
      last = Stored();
    }
  }
  EXPECT_GE(writes, 1);
  EXPECT_LE(writes, 2);
}

TEST_F(GL_GameTest, ClosingTheGameWritesWhatChangedWithinTheLastSecond) {
  GL_Game& game = Boot();
  GL_CoreData::instance().SaveData();
  game.OnApplicationQuit();
  EXPECT_EQ(Stored(), "") << "nothing is written while loading, not even at the close";
  Frames(2);  // the stand-in flow reaches the main state, whose first frame flushes
  ASSERT_EQ(game.GameState(), EGameState::GameMain);
  const std::string flushed = Stored();
  ASSERT_FALSE(flushed.empty());
  GL_CoreData::instance().ArchivedData()._gameNumber += 7;
  GL_CoreData::instance().SaveData();
  Frames(1);
  ASSERT_EQ(Stored(), flushed) << "within the second nothing is flushed";
  Engine::Instance().RequestQuit();  // the window's close, as the next frame reads it
  Engine::Instance().Tick(0.025f);
  EXPECT_NE(Stored(), flushed) << "the change of the last second was lost at the close";
  EXPECT_NE(Stored().find("\"_gameNumber\":" + std::to_string(GL_CoreData::instance().ArchivedData()._gameNumber)),
            std::string::npos)
      << Stored();
}

TEST_F(GL_GameTest, LocationCallbackKeepsFieldsThatArriveEmpty) {
  GL_Game& game = Boot();
  game.WaitIpCallback(R"({"cityId":"0571","provinceId":"33","abTest":"B"})");
  game.WaitIpCallback(R"({"cityId":"","provinceId":"34","planId":"p9"})");
  game.WaitIpCallback("");
  game.WaitIpCallback("not json");
  EXPECT_EQ(game.NetCommonInfo().cityId, "0571");
  EXPECT_EQ(game.NetCommonInfo().provinceId, "34");
  EXPECT_EQ(game.NetCommonInfo().planId, "p9");
  EXPECT_EQ(game.NetCommonInfo().abTest, "B");
}

}  // namespace
