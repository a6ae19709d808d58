// The ad logic as the booted game root wires it: the splash ad on returning from the background,
// and the cost tier's refresh event on the main screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GL_GameEvent.h"
#include "core/GameRootFixture.h"
#include "guide/GL_GuideManager.h"
#include "net/GL_PlayerData.h"
#include "platform/Engine.h"
#include "platform/JavaBridge.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "sdk/GL_AD_Logic.h"
#include "sdk/RecordingSdk.h"

using platform::Engine;
using sdktest::FromSdk;

namespace {

class AdsInTheGameTest : public coretest::GameRootFixture {
protected:
  // The bridge is emptied before the game root is set up, so no SDK from an earlier test is found,
  // and the recording SDK is registered before a test calls Boot.
  void SetUp() override {
    platform::JavaBridge::ClearForTests();
    GameRootFixture::SetUp();
    sdk.Register();
  }
  void TearDown() override {
    GameRootFixture::TearDown();
    platform::JavaBridge::ClearForTests();
  }
  // The app goes to the background and comes back; the splash ads the SDK was asked for.
  size_t SplashesAfterReturning() {
    platform::Log::Capture quiet;
    Engine::Instance().NotifyPause(true);
    Engine::Instance().NotifyPause(false);
    size_t n = 0;
    // The count covers every call recorded since `sdk.calls` was last cleared, not just this
    // return. An unchanged number therefore means that no new splash was asked for.
    for (const std::string& site : sdk.FirstArgsOf("displayAd")) n += site == "Splash";
    return n;
  }
  static std::string Report(EADType type) {
    return platform::Json::Write(SJson{"DoubleReward", static_cast<int>(type), "100", ""});
  }

  sdktest::RecordingSdk sdk;
};

TEST_F(AdsInTheGameTest, ReturningFromTheBackgroundPlaysTheSplashAdOnlyWhenNothingElseIsOnTop) {
  Boot();
  EXPECT_EQ(SplashesAfterReturning(), 0u) << "not before the second boot phase";
  EnterMainState();
  Frames(1);
  // Drops what booting asked of the SDK, so the counts below start from zero.
  sdk.calls.clear();
  EXPECT_EQ(SplashesAfterReturning(), 1u);

  // The end of a full-screen ad is not a return from the background.
  FromSdk("onAdImpressed", Report(EADType::Reward));
  // The impression marks a full-screen ad as showing, so this return adds nothing and the total
  // stays at 1. After the close, the next return brings it to 2.
  EXPECT_EQ(SplashesAfterReturning(), 1u);
  FromSdk("onAdClosed", Report(EADType::Reward));
  EXPECT_EQ(SplashesAfterReturning(), 2u);

  GL_GuideManager::instance()._isGuide = true;
  EXPECT_EQ(SplashesAfterReturning(), 2u) << "a running guide keeps the splash away";
}

TEST_F(AdsInTheGameTest, ATierSetOnTheMainScreenAsksTheLoginEntryToRedraw) {
  int redraws = 0;
  auto listen = [&] {
    GL_GameEvent::instance().RegisterEvent(EEventID::RefreshLogin,
                                           EventCallBack::Keyed(this, "login", [&](EventParamPtr) { ++redraws; }));
  };
  Net_CB_SystemConfig reply;
  reply.playerLayer = static_cast<int>(CostState::High);

  GL_Game& game = Boot();
  listen();
  // A tier that arrives during loading is stored, as the High check below shows, but asks for no
  // redraw.
  GL_PlayerData::instance().CB_SystemConfig(reply);  // still loading
  EnterMainState();
  Frames(1);
  EXPECT_EQ(redraws, 0);
  ASSERT_EQ(game.GameState(), EGameState::GameMain);
  ASSERT_NE(GL_PlayerData::instance().GetPlayerCostState(), nullptr);
  EXPECT_EQ(GL_PlayerData::instance().GetPlayerCostState()->costState(), CostState::High);

  // Capturing starts only now, so the log line found below belongs to the change to Vip.
  platform::Log::Capture capture;
  reply.playerLayer = static_cast<int>(CostState::Vip);
  GL_PlayerData::instance().CB_SystemConfig(reply);
  Frames(1);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(GL_PlayerData::instance().GetPlayerCostState()->costState(), CostState::Vip);
  EXPECT_TRUE(capture.Contains("***** 用户分层：Vip"));
}

// Boot is not called here, so there is no current game root. The tier has to cope with that and
// must not create one, which the last check confirms.
TEST_F(AdsInTheGameTest, ATierSetWithoutAGameRootRaisesNothing) {
  int redraws = 0;
  GL_GameEvent::instance().RegisterEvent(EEventID::RefreshLogin,
                                         EventCallBack::Keyed(this, "login", [&](EventParamPtr) { ++redraws; }));
  PlayerCostState tier;
  tier.SetcostState(CostState::Low);
  Frames(1);
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(GL_Game::Current(), nullptr) << "setting a tier must not boot the game";
}

}  // namespace
