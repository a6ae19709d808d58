/*
 * Drives a small UI by node path, the way scripted tests do, and checks what taps, typing, drags
 * and text reading bring about. The fixture lays out a panel with one button and its label and
 * records clicks in the log; UIDriver::Install connects TestDriver to the UI, and the hooks are
 * emptied again at the end. An action that cannot reach its node has to fail with a reason and
 * leave neither queued input nor a changed scene.
 */
#include "platform/ui/UIDriver.h"

#include <gmock/gmock.h>

#include "platform/driver/TestDriver.h"
#include "platform/text/FakeFont.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerProbe.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace iqtest {
namespace {

class UIDriverTest : public PointerFixture {
protected:
  void SetUp() override {
    PointerFixture::SetUp();
    Text::UseEngine(&engine);
    // Emptied before Install, so the hooks in use are the ones Install sets and not leftovers of
    // another test.
    TestDriver::SetHooks({});
    UIDriver::Install();
    panel = MakeNode("Panel", canvas, {720, 1280});
    ok = Box("Ok", panel, {200, 80});
    ok->AddComponent<Button>()->OnClick() += [this] { log.push_back("ok"); };
    GameObject* label = MakeNode("Label", ok, {180, 60});
    Text* text = label->AddComponent<Text>();
    text->SetText("确定");
    text->SetRaycastTarget(false);
    // Positions are resolved by a frame, and a tap aimed at a node needs them.
    Frames(1);
  }
  void TearDown() override {
    Text::UseEngine(nullptr);
    TestDriver::SetHooks({});
    PointerFixture::TearDown();
  }
  TextEngine engine{std::make_unique<FakeFont>()};
  GameObject* panel = nullptr;
  GameObject* ok = nullptr;
};

TEST_F(UIDriverTest, TappingAButtonOrItsLabelClicksIt) {
  ASSERT_TRUE(TestDriver::Tap("Panel/Ok"));
  ASSERT_TRUE(TestDriver::Tap("Panel/Ok/Label"));  // not a target itself: the button under it is
  EXPECT_THAT(log, ElementsAre("ok", "ok"));
}

TEST_F(UIDriverTest, TappingACoveredNodeFailsAndTouchesNothing) {
  GameObject* popup = MakeCanvas("Popup", 500);
  Box("Mask", popup, {720, 1280});
  Frames(1);
  auto r = TestDriver::Tap("Panel/Ok");
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("covered"));
  // An empty queue, followed by two frames without a click, shows that no press was left behind to
  // arrive late.
  EXPECT_EQ(InputEvents::PendingCount(), 0u);
  Frames(2);
  EXPECT_TRUE(log.empty());
}

TEST_F(UIDriverTest, TypingFillsTheFieldAndReadingShowsIt) {
  GameObject* g = Box("Code", panel, {300, 60}, {0, 300});
  auto* field = g->AddComponent<InputField>();
  std::vector<std::string> ends;
  field->OnEndEdit() += [&ends](const std::string& v) { ends.push_back(v); };
  field->SetTextComponent(MakeNode("Text", g, {280, 50})->AddComponent<Text>());
  Frames(1);
  ASSERT_TRUE(TestDriver::Type("Panel/Code", "1234"));
  EXPECT_THAT(ends, ElementsAre("1234"));
  EXPECT_TRUE(TestDriver::ExpectText("Panel/Code", "1234"));
  EXPECT_TRUE(TestDriver::ExpectText("Panel/Ok", "确定"));  // the first text below the node
  // The button has no input field to take the text, so typing fails.
  EXPECT_FALSE(TestDriver::Type("Panel/Ok", "x"));
}

TEST_F(UIDriverTest, DraggingSwipesAListOnceAndFailsWhereTheListIsCovered) {
  GameObject* view = Box("View", panel, {300, 300}, {0, -300});
  auto* scroll = view->AddComponent<ScrollRect>();
  // Content of 900 in a view of 300 leaves 600 to scroll, so a drag of 120 from the top is not cut
  // short by the end of the list.
  GameObject* content = Box("Content", view, {300, 900});
  content->Rect().SetAnchors({0.5f, 1}, {0.5f, 1});
  content->Rect().SetPivot({0.5f, 1});
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  // Without inertia the list stops where the finger lets go, which keeps the distance measured
  // below exact enough to bound.
  scroll->SetInertia(false);
  Frames(1);
  ASSERT_TRUE(TestDriver::Drag("Panel/View", 0, 120));
  // The list follows the finger from where the drag began, one step past the drag threshold.
  const float moved = content->Rect().AnchoredPosition().y;
  EXPECT_GT(moved, 120 - 2 * EventSystem::DragThreshold()) << "y up";
  EXPECT_LE(moved, 120);
  EXPECT_EQ(InputEvents::PendingCount(), 0u);
  EXPECT_FALSE(scroll->IsDragging()) << "released at the end";

  GameObject* popup = MakeCanvas("Popup", 500);
  Box("Mask", popup, {720, 1280});
  Frames(1);
  auto r = TestDriver::Drag("Panel/View", 0, 120);
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("could not be dragged"));
  EXPECT_EQ(content->Rect().AnchoredPosition().y, moved) << "nothing moved under the popup";
}

}  // namespace
}  // namespace iqtest
