/*
 * Checks that resetting the engine removes its systems and their hooks, and that the screen and UI
 * systems install themselves again when next used. Systems register an uninstall function with the
 * engine, and the reset runs these in reverse order of registration.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "support/EngineFixture.h"

using namespace platform;

namespace {

// A test must meet the engine as a fresh run would, whatever ran before it in the same process.
class EngineResetTest : public iqtest::EngineFixture {};

TEST_F(EngineResetTest, EverySystemIsUninstalledNewestFirstAndItsHooksStopRunning) {
  Engine& e = Engine::Instance();
  std::vector<std::string> log;
  for (const char* name : {"older", "newer"}) {
    // The name pointer is captured by value because the loop variable changes; the log is captured
    // by reference and shared by all closures.
    e.AddHook(FramePhase::Layout, name, [&log, name] { log.push_back(std::string("hook ") + name); });
    e.RegisterSystem(name, [&log, name] { log.push_back(std::string("uninstall ") + name); });
  }
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"hook older", "hook newer"}));

  log.clear();
  Engine::ResetForTests();
  EXPECT_EQ(log, (std::vector<std::string>{"uninstall newer", "uninstall older"}));
  EXPECT_TRUE(e.SystemNames().empty());
  log.clear();
  Frames(2);
  // The second reset must find nothing left to uninstall.
  Engine::ResetForTests();
  EXPECT_TRUE(log.empty()) << "a hook or an uninstall outlived the reset";
}

TEST_F(EngineResetTest, TheScreenAndTheUiSystemsInstallAgainOnTheirNextUse) {
  ScreenOptions options;
  options.mode = ScreenMode::Headless;
  ASSERT_TRUE(Screen::Open(options));
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  EXPECT_TRUE(UIRenderer::Installed());
  EXPECT_TRUE(EventSystem::Installed());
  // Adding a canvas is enough to bring in the renderer and the event system; nothing here installs
  // them by name.
  EXPECT_EQ(Engine::Instance().SystemNames(), (std::vector<std::string>{"Screen", "UIRenderer", "EventSystem"}));

  Engine::ResetForTests();
  EXPECT_FALSE(Screen::IsOpen());
  EXPECT_FALSE(UIRenderer::Installed());
  EXPECT_FALSE(EventSystem::Installed());
  EXPECT_TRUE(Engine::Instance().SystemNames().empty());

  // Used again, each system comes back once, in the order of use.
  ASSERT_TRUE(Screen::Open(options));
  GameObject::Create("Canvas")->AddComponent<Canvas>();
  // The second canvas finds both UI systems installed and must not register them again.
  GameObject::Create("Second")->AddComponent<Canvas>();
  EXPECT_EQ(Engine::Instance().SystemNames(), (std::vector<std::string>{"Screen", "UIRenderer", "EventSystem"}));
  Frames(1);
  // One frame is drawn exactly once, so drawing works after the reset and is not doubled.
  EXPECT_EQ(Screen::FrameCounts().drawn, 1u);
}

}  // namespace
