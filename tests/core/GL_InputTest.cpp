/*
 * Drives the input tracker with injected press, move and release events and checks the finger list
 * it keeps. Events are injected first, then Step() advances a frame and updates the tracker, and
 * the flags read afterwards describe that one step. Pointer ids 1 and 2 show up as fingers 0 and
 * 1, while mouse buttons get negative ids.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "core/GL_Input.h"
#include "platform/input/InputEvents.h"

using namespace platform;

namespace {

class GL_InputTest : public coretest::CoreFixture {
protected:
  // One frame in which the tracker runs after the frame's events arrived.
  void Step() {
    Frames(1);
    GL_Input::instance().DoUpdate();
  }
};

TEST_F(GL_InputTest, FingerGoesDownMovesAndComesUpOnePerFrame) {
  GL_Input& input = GL_Input::instance();
  InputEvents::Inject(InputEvent::Down({100, 100}, 1));
  Step();
  const GL_Input::Finger* f = input.GetFinger(0);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isDown);
  EXPECT_FALSE(f->isMoved);
  InputEvents::Inject(InputEvent::Move({115, 110}, 1));  // 18 px: not a move
  Step();
  // The down flag lasts one step, even though the finger is still pressed.
  EXPECT_FALSE(input.GetFinger(0)->isDown);
  EXPECT_FALSE(input.GetFinger(0)->isMoved);
  InputEvents::Inject(InputEvent::Move({140, 110}, 1));  // 25 px in one frame
  Step();
  EXPECT_TRUE(input.GetFinger(0)->isMoved);
  InputEvents::Inject(InputEvent::Up({140, 110}, 1));
  Step();
  ASSERT_NE(input.GetFinger(0), nullptr);
  EXPECT_TRUE(input.GetFinger(0)->isUp);
  Step();
  EXPECT_EQ(input.GetFinger(0), nullptr) << "cleared the frame after it was up";
}

TEST_F(GL_InputTest, MouseButtonsAreFingersAtTheComplementOfTheButton) {
  GL_Input& input = GL_Input::instance();
  InputEvent down = InputEvent::Down({50, 60});
  down.button = 1;
  InputEvents::Inject(down);
  Step();
  // ~1 is -2, so a button can't clash with a touch finger, whose index starts at 0.
  const GL_Input::Finger* f = input.GetFinger(~1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->position, (Vec2{50, 60}));
  InputEvent up = InputEvent::Up({50, 60});
  up.button = 1;
  InputEvents::Inject(up);
  Step();
  EXPECT_TRUE(input.GetFinger(~1)->isUp);
}

TEST_F(GL_InputTest, TwoFingersReleasedTogetherComeUpOnSuccessiveFrames) {
  GL_Input& input = GL_Input::instance();
  InputEvents::Inject(InputEvent::Down({10, 10}, 1));
  InputEvents::Inject(InputEvent::Down({300, 300}, 2));
  Step();
  InputEvents::Inject(InputEvent::Up({10, 10}, 1));
  InputEvents::Inject(InputEvent::Up({300, 300}, 2));
  Step();
  int up = 0;
  // isUp adds 0 or 1, so the sum counts the fingers released in this step.
  for (const auto& f : input.Fingers()) up += f.isUp;
  EXPECT_EQ(up, 1) << "one finger per frame";
  EXPECT_TRUE(input.GetFinger(1)->isUp) << "the last-listed one first";
  // No new event is injected: the second release was held back and arrives now.
  Step();
  EXPECT_TRUE(input.GetFinger(0)->isUp);
}

}  // namespace
