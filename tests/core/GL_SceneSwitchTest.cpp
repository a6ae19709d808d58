/*
 * Checks the progress bars of the start-up flow and of the game scene, and the percentage worked
 * out for a single scene load. Both bars are run by calling DoUpdate with 0.025 s at a time; they
 * must not move backwards and must climb in small steps.
 */
#include "core/GL_SceneSwitch.h"

#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/GL_Scene_GameScene.h"
#include "platform/SceneManager.h"
#include "platform/base/Log.h"

namespace {

class GL_SceneSwitchTest : public coretest::CoreFixture {};

TEST_F(GL_SceneSwitchTest, TheBarCreepsWhileTheLoginRunsAndStopsJustAboveEighty) {
  GL_SceneSwitch flow;
  platform::Log::Capture quiet;  // no server here: the login's requests go nowhere
  flow.SetStatus(GL_SceneSwitch::EStatus::ServerCheck);
  float last = 0;
  // 400 updates cover 10 s. A last step from at most 80 adds 2 at most, hence the range above 80
  // up to 82.
  for (int i = 0; i < 400; ++i) {
    flow.DoUpdate(0.025f);
    ASSERT_GE(flow.UiProgress(), last) << "it never goes back";
    ASSERT_LE(flow.UiProgress() - last, 2) << "steps of 1 or 2";
    last = flow.UiProgress();
  }
  EXPECT_GT(flow.UiProgress(), 80);
  EXPECT_LE(flow.UiProgress(), 82);
}

TEST_F(GL_SceneSwitchTest, ALoadWaitingForItsActivationCountsAsOneHundredAndOne) {
  platform::SceneManager::Register("Waiting", [](platform::Scene&) {}, 2);
  auto load = platform::SceneManager::LoadSceneAsync("Waiting", platform::LoadSceneMode::Additive);
  ASSERT_TRUE(load);
  // Held back, the load rests at 0.9, which is reported as 101 rather than 90.
  load->SetAllowSceneActivation(false);
  EXPECT_EQ(GL_SceneStateBase::CalculateProgress(*load), 0);
  Frames(10);
  ASSERT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_EQ(GL_SceneStateBase::CalculateProgress(*load), 101);
}

TEST_F(GL_SceneSwitchTest, TheGameSceneCountsItsBarToOneHundredAndThenCompletes) {
  GL_Scene_GameScene scene;
  int completed = 0;
  scene.EnterScene([&completed] { ++completed; });
  int frames = 0;
  float last = 0;
  // The limit of 200 turns a scene that never completes into a failed check instead of an endless
  // loop.
  while (completed == 0 && frames < 200) {
    Frames(1);
    scene.DoUpdate(0.025f);
    ASSERT_GE(scene.LoadProgress(), last);
    ASSERT_LE(scene.LoadProgress() - last, 6) << "steps of 2 to 6";
    last = scene.LoadProgress();
    ++frames;
  }
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(scene.LoadProgress(), 100);
  EXPECT_GE(frames, 17) << "100 in steps of at most 6";
  EXPECT_NE(platform::SceneManager::GetSceneByName("GameScene"), nullptr);
}

}  // namespace
