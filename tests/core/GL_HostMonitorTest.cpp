/*
 * Checks how the host monitor answers the engine's pause and resume notices: whether it logs them
 * and whether it starts a splash ad. Static hooks supply the game's state, so a case resets the
 * engine, adds a new monitor, sets the hooks and only then sends the two notices.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/GL_HostMonitor.h"
#include "platform/Engine.h"
#include "platform/base/Log.h"

using namespace platform;

namespace coretest {
namespace {

class GL_HostMonitorTest : public CoreFixture {};

TEST_F(GL_HostMonitorTest, ReactsOnlyAfterBootAndPlaysSplashWhenNothingElseIsOnTop) {
  struct Case {
    bool initialized, guide, ad;
    bool logs;
    int splashPlays;
  };
  // Until the game is initialized nothing happens; afterwards both log lines appear, and a running
  // guide or a showing ad suppresses only the splash.
  const Case cases[] = {
      {false, false, false, false, 0},
      {true, false, false, true, 1},
      {true, true, false, true, 0},
      {true, false, true, true, 0},
  };
  for (const Case& c : cases) {
    Engine::ResetForTests();
    GameObject::Create("GL_Game")->AddComponent<GL_HostMonitor>();
    int plays = 0;
    GL_HostMonitor::SetIsGameInitialized([&c] { return c.initialized; });
    GL_HostMonitor::SetIsGuideRunning([&c] { return c.guide; });
    GL_HostMonitor::SetIsShowingAd([&c] { return c.ad; });
    GL_HostMonitor::SetPlaySplashAd([&plays] { ++plays; });
    Log::Capture capture;
    Engine::Instance().NotifyPause(true);
    // Looked up before the resume is sent, so the pause alone must have written it.
    bool loggedBackground = capture.Contains("~~~程序进入后台时");
    Engine::Instance().NotifyPause(false);
    EXPECT_EQ(loggedBackground, c.logs);
    EXPECT_EQ(capture.Contains("~~~程序从后台进入前台时"), c.logs);
    EXPECT_EQ(plays, c.splashPlays) << "initialized=" << c.initialized << " guide=" << c.guide << " ad=" << c.ad;
  }
}

TEST_F(GL_HostMonitorTest, WithoutHooksItStaysQuiet) {
  GameObject::Create("GL_Game")->AddComponent<GL_HostMonitor>();
  Log::Capture capture;
  Engine::Instance().NotifyPause(true);
  Engine::Instance().NotifyPause(false);
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
}  // namespace coretest
