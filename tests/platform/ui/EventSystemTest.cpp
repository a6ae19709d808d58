/*
 * Feeds injected input to the event system and checks which objects receive which events, and in
 * what order. Apart from the Back key test, the tests build boxes under the fixture's canvas,
 * attach probes to them and run a frame so that the boxes are laid out before a pointer arrives.
 * Steps such as Down, Move and Up then inject one event and run one frame, while the probes append
 * "Name:Kind" to the log that the expectations read. Positions are offsets from the canvas centre,
 * which At places at 360, 640.
 */
#include "platform/ui/EventSystem.h"

#include <gmock/gmock.h>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerProbe.h"

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace iqtest {
namespace {

class EventSystemTest : public PointerFixture {};

// Folds the kinds into the mask that a probe reports as its handled kinds. A kind left out passes
// that probe by and can go to an ancestor that takes it.
constexpr uint32_t Bits(std::initializer_list<PointerEventKind> kinds) {
  uint32_t m = 0;
  for (auto k : kinds) m |= PointerKindBit(k);
  return m;
}

TEST_F(EventSystemTest, ATapOnALabelReachesTheButtonAroundIt) {
  GameObject* button = Box("Button", canvas, {200, 80});
  button->AddComponent<PointerProbe>(&log);
  Box("Label", button, {150, 40});  // a raycast target with no handler of its own
  Frames(1);  // only what has been laid out can be hit
  // The centre lies on the label, so the events have to climb from there to the button. The touch
  // pointer is gone once it is released, which is why the log ends with an Exit although the
  // finger never moved off.
  Tap({});
  EXPECT_THAT(log, ElementsAre("Button:Enter", "Button:Down", "Button:InitDrag", "Button:Up", "Button:Click",
                               "Button:Exit"));
}

TEST_F(EventSystemTest, EachKindGoesToTheNearestAncestorThatTakesIt) {
  GameObject* list = Box("List", canvas, {400, 400});
  list->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Drag, PointerEventKind::BeginDrag,
                                               PointerEventKind::EndDrag, PointerEventKind::Down}));
  GameObject* row = Box("Row", list, {400, 100});
  row->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Click, PointerEventKind::Up, PointerEventKind::Down}));
  Box("Icon", row, {50, 50});
  Frames(1);
  Tap({});
  // Both probes take Down, yet the row alone logs it, because the search climbs from the icon and
  // stops at the first taker. The list's drag kinds stay out of the log since the finger does not
  // move.
  EXPECT_THAT(log, ElementsAre("Row:Down", "Row:Up", "Row:Click"));
}

TEST_F(EventSystemTest, MouseHoverEntersAndExitsOnlyWhatChanged) {
  GameObject* a = Box("A", canvas, {100, 100}, {-150, 0});
  a->AddComponent<PointerProbe>(&log);
  GameObject* b = Box("B", canvas, {200, 200}, {150, 0});
  b->AddComponent<PointerProbe>(&log);
  GameObject* inner = Box("Inner", b, {50, 50});
  inner->AddComponent<PointerProbe>(&log);
  Frames(1);
  // Measured from the centre, A spans x -200..-100, B 50..250 and Inner 125..175. So x = 100 is on
  // B but not on Inner, and 150 is on both.
  Move({-150, 0}, kMousePointerId);
  Move({100, 0}, kMousePointerId);
  Move({150, 0}, kMousePointerId);  // into B's child: B stays entered
  Move({100, 0}, kMousePointerId);
  EXPECT_THAT(log, ElementsAre("A:Enter", "A:Exit", "B:Enter", "Inner:Enter", "Inner:Exit"));
}

// What covers a button decides whether a tap reaches it.
TEST_F(EventSystemTest, CoveringCanvasesAndGroupsDecideWhatIsHit) {
  struct Case {
    const char* name;
    int overlayOrder;
    bool overlayBlocks;
    bool clicked;
  };
  const Case cases[] = {
      {"overlay above", 10, true, false},
      {"overlay above lets rays through", 10, false, true},
      {"overlay below", -5, true, true},
  };
  GameObject* button = Box("Button", canvas, {200, 80});
  // With Click as the one handled kind, an empty log means that the tap did not reach the button.
  button->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Click}));
  for (const Case& c : cases) {
    log.clear();
    GameObject* overlay = MakeCanvas("Overlay", c.overlayOrder);
    // The veil is as large as the canvas, so the tap at the centre always lands within it. Only
    // the sorting order and the group's blocking flag differ between cases.
    GameObject* veil = Box("Veil", overlay, {720, 1280});
    veil->AddComponent<CanvasGroup>()->SetBlocksRaycasts(c.overlayBlocks);
    Frames(1);
    Tap({});
    EXPECT_EQ(!log.empty(), c.clicked) << c.name;
    // The overlay must be gone before the next case, or its veil would still take part in that
    // case's hit test.
    GameObject::Destroy(overlay);
    Frames(1);
  }
}

TEST_F(EventSystemTest, ADragTakenByTheListCancelsThePressOfTheRow) {
  GameObject* list = Box("List", canvas, {400, 600});
  auto* listProbe = list->AddComponent<PointerProbe>(
      &log, Bits({PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag}));
  GameObject* row = Box("Row", list, {400, 100});
  row->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click}));
  Frames(1);
  Down({0, 0});
  Move({0, 5});  // under the drag threshold: still a press
  EXPECT_THAT(log, ElementsAre("Row:Down"));
  // This move passes the threshold. In the same frame the list begins its drag, the row gets an Up
  // with no Click, and the first Drag follows.
  Move({0, 60});
  Move({0, 80});
  // These checks come before the release because the probe keeps just its latest record, and
  // EndDrag would overwrite it. The delta covers the last move alone: 80 - 60 = 20, not the 80
  // travelled since the press.
  EXPECT_EQ(listProbe->last.pressPosition, At({0, 0}));
  EXPECT_EQ(listProbe->last.position, At({0, 80}));
  EXPECT_EQ(listProbe->last.delta, Vec2(0, 20));
  Up({0, 80});
  EXPECT_THAT(log, ElementsAre("Row:Down", "List:BeginDrag", "Row:Up", "List:Drag", "List:Drag", "List:EndDrag"));
}

TEST_F(EventSystemTest, AReleaseAfterStrayingFarFromThePressIsNoClick) {
  struct Case {
    Vec2 detour;
    bool clicked;
  };
  // The finger returns to the press point before each release, so the farthest distance strayed
  // decides, not where it ends. Even 90 is still on the button, which reaches 150 from its centre,
  // so the lost click does not come from leaving it.
  const Case cases[] = {{{6, 4}, true}, {{0, 35}, true}, {{0, 90}, false}};
  GameObject* button = Box("Button", canvas, {300, 300});
  button->AddComponent<PointerProbe>(&log,
                                     Bits({PointerEventKind::Down, PointerEventKind::Up, PointerEventKind::Click}));
  Frames(1);
  for (const Case& c : cases) {
    log.clear();
    Down({});
    Move(c.detour);
    Move({});
    Up({});
    std::vector<std::string> expected{"Button:Down", "Button:Up"};
    if (c.clicked) expected.push_back("Button:Click");
    EXPECT_EQ(log, expected) << "detour " << c.detour.x << "," << c.detour.y;
  }
}

TEST_F(EventSystemTest, WithMultiTouchOffASecondFingerIsIgnoredUntilReleased) {
  // The run with true comes last, so the loop leaves multi-touch switched on.
  for (bool multiTouch : {false, true}) {
    log.clear();
    Engine::Instance().SetMultiTouchEnabled(multiTouch);
    GameObject* a = Box("A", canvas, {100, 100}, {-200, 0});
    a->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Down, PointerEventKind::Click}));
    GameObject* b = Box("B", canvas, {100, 100}, {200, 0});
    b->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Down, PointerEventKind::Click}));
    Frames(1);
    Down({-200, 0}, 1);
    // Finger 2 lands while finger 1 still holds A. With multi-touch off, neither its press nor its
    // release may reach B. With it on, B's click comes first because finger 2 is lifted first.
    Down({200, 0}, 2);
    Up({200, 0}, 2);
    Up({-200, 0}, 1);
    if (multiTouch) EXPECT_THAT(log, ElementsAre("A:Down", "B:Down", "B:Click", "A:Click"));
    else EXPECT_THAT(log, ElementsAre("A:Down", "A:Click"));
    // Both boxes are recreated in the next pass, so the old pair has to go first or two boxes
    // would lie at each spot.
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    Frames(1);
  }
}

TEST_F(EventSystemTest, APressSelectsAButtonAndAPressElsewhereDeselectsIt) {
  GameObject* button = Box("Button", canvas, {200, 80}, {0, 200});
  button->AddComponent<Button>();
  // UpdateSelected has to be named here, as a probe's default mask leaves it out.
  uint32_t mask = Bits({PointerEventKind::Select, PointerEventKind::Deselect, PointerEventKind::UpdateSelected});
  button->AddComponent<PointerProbe>(&log, mask);
  Frames(1);
  log.clear();
  Tap({0, 200});
  EXPECT_EQ(EventSystem::Selected(), button);
  // A tap takes two frames, one for the press and one for the release. With these two there are
  // four frames from the first press up to the second, matching the four updates expected below.
  Frames(2);
  Tap({0, -400});  // empty space
  EXPECT_EQ(EventSystem::Selected(), nullptr);
  // Selected on the press; one update in each frame it stayed selected before the other press.
  EXPECT_THAT(log, ElementsAre("Button:Select", "Button:UpdateSelected", "Button:UpdateSelected",
                               "Button:UpdateSelected", "Button:UpdateSelected", "Button:Deselect"));
}

TEST_F(EventSystemTest, BackRaisesOnBackOncePerPress) {
  int backs = 0;
  EventSystem::OnBack() += [&backs] { ++backs; };
  Step(InputEvent::Key(InputKey::Back));
  Step(InputEvent::Key(InputKey::Enter));
  // Two presses injected before a single frame must both count. The total is 1 from the first
  // step, 0 from Enter and 2 from this frame, so 3.
  InputEvents::Inject(InputEvent::Key(InputKey::Back));
  InputEvents::Inject(InputEvent::Key(InputKey::Back));
  Frames(1);
  EXPECT_EQ(backs, 3);
}

TEST_F(EventSystemTest, TheWheelScrollsWhatIsUnderTheMouse) {
  GameObject* list = Box("List", canvas, {400, 400});
  auto* probe = list->AddComponent<PointerProbe>(&log, Bits({PointerEventKind::Scroll}));
  Frames(1);
  Move({}, kMousePointerId);
  InputEvent wheel;
  wheel.type = InputEventType::Scroll;
  wheel.position = At({});
  wheel.delta = {0, -40};
  Step(wheel);
  // The list reaches 200 from the centre, so 500 misses it. The probe therefore still holds the
  // record of the first turn when its scroll delta is read below.
  wheel.position = At({0, 500});  // outside the list
  Step(wheel);
  EXPECT_THAT(log, ElementsAre("List:Scroll"));
  EXPECT_EQ(probe->last.scrollDelta, Vec2(0, -40));
}

}  // namespace
}  // namespace iqtest
