/*
 * Checks that injected input is queued, handed out as the events of the next frame and dropped
 * after it. Pointer position and press state follow from those events and outlast the frame.
 * Requests for text input are a separate state, with a change flag that is cleared by reading it.
 */
#include "platform/input/InputEvents.h"

#include "platform/render/HeadlessBackend.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

class InputEventsTest : public UiFixture {};

TEST_F(InputEventsTest, InjectedEventsArriveNextFrameInOrderAndLastOneFrame) {
  ASSERT_NE(Engine::Instance().Backend(), nullptr);
  EXPECT_TRUE(Engine::Instance().Backend()->IsHeadless());
  InputEvents::Inject(InputEvent::Down({100, 200}));
  InputEvents::Inject(InputEvent::Move({110, 210}));
  InputEvents::Inject(InputEvent::Up({120, 220}));
  InputEvents::Inject(InputEvent::Key(InputKey::Back));
  InputEvents::Inject(InputEvent::Text("成语"));
  EXPECT_TRUE(InputEvents::Frame().empty());
  EXPECT_EQ(InputEvents::PendingCount(), 5u);

  std::vector<InputEventType> seen;
  std::vector<std::string> texts;
  // What a Pointer-phase system reads during the frame.
  Engine::Instance().AddHook(FramePhase::Pointer, "probe", [&] {
    for (auto& e : InputEvents::Frame()) {
      seen.push_back(e.type);
      texts.push_back(e.text);
    }
  });
  Frames(1);
  using T = InputEventType;
  EXPECT_EQ(seen, (std::vector<T>{T::PointerDown, T::PointerMove, T::PointerUp, T::KeyDown, T::TextInput}));
  EXPECT_EQ(texts.back(), "成语");
  // The events stay readable after the frame returns, until the next one. Down and up came
  // together, so the press state shows just the final release; a tap this short can be seen only
  // in the events.
  EXPECT_EQ(InputEvents::Frame()[3].key, InputKey::Back);
  EXPECT_EQ(InputEvents::PointerPosition(), (Vec2{120, 220}));
  EXPECT_FALSE(InputEvents::PointerPressed());

  // The probe hook is still installed, so an empty list means that the second frame had no events,
  // not that nobody looked.
  seen.clear();
  Frames(1);
  EXPECT_TRUE(seen.empty());
}

TEST_F(InputEventsTest, PressStateFollowsThePrimaryButtonOnly) {
  InputEvents::Inject(InputEvent::Down({1, 1}));
  Frames(1);
  EXPECT_TRUE(InputEvents::PointerPressed());
  InputEvent right = InputEvent::Up({1, 1});
  // Button 2 is not the primary one, so its release leaves the press from the first frame
  // standing.
  right.button = 2;
  InputEvents::Inject(right);
  Frames(1);
  EXPECT_TRUE(InputEvents::PointerPressed());
  InputEvents::Inject(InputEvent::Up({2, 2}));
  Frames(1);
  EXPECT_FALSE(InputEvents::PointerPressed());
}

TEST_F(InputEventsTest, TextInputRequestsAreReportedOncePerChange) {
  EXPECT_FALSE(InputEvents::TakeTextInputChange());
  InputEvents::RequestTextInput(true, {10, 20, 300, 40});
  EXPECT_TRUE(InputEvents::TextInputRequested());
  EXPECT_EQ(InputEvents::TextInputArea(), (Rect{10, 20, 300, 40}));
  EXPECT_TRUE(InputEvents::TakeTextInputChange());
  EXPECT_FALSE(InputEvents::TakeTextInputChange());
  InputEvents::RequestTextInput(true, {10, 20, 300, 40});  // same request again: no change
  EXPECT_FALSE(InputEvents::TakeTextInputChange());
  InputEvents::RequestTextInput(false);
  EXPECT_TRUE(InputEvents::TakeTextInputChange());
}

}  // namespace
}  // namespace iqtest
