#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/ui/PointerProbe.h"
#include "platform/ui/RectMask2D.h"

using namespace platform;

namespace iqtest {
namespace {

// A 400x400 view over a 400x1200 column whose top starts at the view's top: the content's y
// runs from 0 (top shown) to 800 (bottom shown).
class ScrollRectTest : public PointerFixture {
protected:
  void SetUp() override {
    PointerFixture::SetUp();
    ScreenOptions quick;
    quick.renderOnDemand = true;  // long runs of frames; nothing here looks at pixels
    OpenScreen(quick);
    GameObject* view = Box("View", canvas, {400, 400});
    view->AddComponent<RectMask2D>();
    scroll = view->AddComponent<ScrollRect>();
    content = Box("Content", view, {400, 1200});
    content->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
    content->Rect().SetPivot({0.5f, 1});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->OnValueChanged() += [this](Vec2 p) { changes.push_back(p); };
    Frames(1);
  }
  float Y() const { return content->Rect().AnchoredPosition().y; }
  // Presses at the view's centre and moves the finger by `step` per frame, `steps` times.
  void Drag(Vec2 step, int steps) {
    Down({});
    for (int i = 1; i <= steps; ++i) Move(step * static_cast<float>(i));
  }

  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(ScrollRectTest, AFlickKeepsGoingThenSlowsToAStop) {
  Drag({0, 20}, 5);
  Up({0, 100});
  const float released = Y();
  EXPECT_GT(scroll->Velocity().y, 100);
  Frames(5);
  EXPECT_GT(Y(), released + 20);  // still moving after the finger left
  Frames(200);
  EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
  const float rest = Y();
  Frames(5);
  EXPECT_EQ(Y(), rest);
  EXPECT_GT(rest, released + 100);
  EXPECT_LT(rest, 800);
}

TEST_F(ScrollRectTest, WithoutInertiaTheContentStopsWithTheFinger) {
  scroll->SetInertia(false);
  Drag({0, 20}, 5);
  Up({0, 100});
  const float released = Y();
  Frames(10);
  EXPECT_EQ(Y(), released);
}

TEST_F(ScrollRectTest, PastTheEdgeTheContentIsHeldBackAndSpringsBack) {
  Drag({0, -30}, 5);  // pulling the top of the list down
  const float pulled = Y();
  EXPECT_LT(pulled, -20);
  EXPECT_GT(pulled, -120);  // the finger moved 150, less than that shows
  Up({0, -150});
  Frames(40);  // one second
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_EQ(scroll->Velocity(), Vec2(0, 0));
}

TEST_F(ScrollRectTest, ClampedContentNeverLeavesTheView) {
  scroll->SetMovementType(ScrollMovementType::Clamped);
  Drag({0, -30}, 5);
  EXPECT_EQ(Y(), 0);
  Up({0, -150});
  Drag({0, 100}, 12);  // far past the bottom
  EXPECT_NEAR(Y(), 800, 0.01f);
  Up({0, 1200});
}

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheContentOffset) {
  const std::pair<float, float> cases[] = {{1, 0}, {0, 800}, {0.5f, 400}, {0.25f, 600}};
  for (auto [normalized, y] : cases) {
    scroll->SetVerticalNormalizedPosition(normalized);
    EXPECT_NEAR(Y(), y, 0.01f) << normalized;
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), normalized, 1e-4f);
  }
}

TEST_F(ScrollRectTest, TheWheelMovesTheContentAndReportsTheNewPosition) {
  Move({}, kMousePointerId);
  InputEvent wheel;
  wheel.type = InputEventType::Scroll;
  wheel.position = At({});
  wheel.delta = {0, -40};  // turned towards the player: further down the list
  Step(wheel);
  EXPECT_EQ(Y(), 40);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0.95f, 1e-4f);
}

}  // namespace
}  // namespace iqtest
