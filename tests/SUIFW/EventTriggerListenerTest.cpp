/*
 * Checks how EventTriggerListener passes pointer events on to its callbacks. Each test builds
 * boxes on the fixture's canvas, hooks handlers that write to the shared log, runs a frame, plays
 * a gesture and compares the log. The order of entries is part of what is checked, because
 * ElementsAre accepts no missing, extra or swapped entry.
 */
#include "SUIFW/EventTriggerListener.h"

#include <gmock/gmock.h>

#include "platform/ui/Button.h"
#include "platform/ui/PointerProbe.h"

using namespace platform;
using SUIFW::EventTriggerListener;
using ::testing::ElementsAre;

namespace iqtest {
namespace {

class EventTriggerListenerTest : public PointerFixture {
protected:
  // A handler that logs `what` with the name of the object it was called for.
  EventTriggerListener::VoidDelegate::Handler Logs(const std::string& what) {
    // Copies the label, since the handler runs long after the caller's string is gone.
    return [this, what](GameObject* g) { log.push_back(what + ":" + g->Name()); };
  }
};

// Callers fetch the listener again whenever they hook something, so a repeated Get has to return
// the same component; a null object gives null.
TEST_F(EventTriggerListenerTest, GetAddsOneListenerAndThenReturnsIt) {
  GameObject* g = Box("Ok", canvas, {100, 100});
  EventTriggerListener* first = EventTriggerListener::Get(g);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(EventTriggerListener::Get(g), first);
  EXPECT_EQ(g->GetComponents<EventTriggerListener>().size(), 1u);
  EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
}

// Each += goes through its own Get, so this also shows that the second handler is added to the
// first and does not replace it.
TEST_F(EventTriggerListenerTest, ChainedClickHandlersRunInOrderWithTheObject) {
  GameObject* g = Box("Ok", canvas, {200, 80});
  EventTriggerListener::Get(g)->onClick += Logs("form");
  EventTriggerListener::Get(g)->onClick += Logs("sound");
  Frames(1);
  Tap({});
  EXPECT_THAT(log, ElementsAre("form:Ok", "sound:Ok"));
}

// The form's handler and the click sound chained after it never run for a disabled button;
// press and release still do.
TEST_F(EventTriggerListenerTest, ANotInteractableButtonDropsTheClickButNotPressAndRelease) {
  for (bool interactable : {true, false}) {
    // Both passes share one log, so the entries of the enabled button must go first.
    log.clear();
    GameObject* g = Box("Buy", canvas, {200, 80});
    g->AddComponent<Button>()->SetInteractable(interactable);
    auto* listener = EventTriggerListener::Get(g);
    listener->onClick += Logs("form");
    listener->onClick += Logs("sound");
    listener->onDown += Logs("down");
    listener->onUp += Logs("up");
    Frames(1);
    Tap({});
    // Press and release come before the click, and the click handlers follow in the order they
    // were added.
    if (interactable) EXPECT_THAT(log, ElementsAre("down:Buy", "up:Buy", "form:Buy", "sound:Buy"));
    else EXPECT_THAT(log, ElementsAre("down:Buy", "up:Buy"));
    // The next pass puts a box of the same size under the same parent; the old one has to be gone
    // by then, or both would lie under the tap.
    GameObject::Destroy(g);
    Frames(1);
  }
}

// A single tap covers all four callbacks, each expected exactly once.
TEST_F(EventTriggerListenerTest, HoverAndSelectionReachTheirCallbacks) {
  GameObject* g = Box("Tab", canvas, {200, 80});
  g->AddComponent<Button>();
  auto* listener = EventTriggerListener::Get(g);
  listener->onEnter += Logs("enter");
  listener->onExit += Logs("exit");
  listener->onSelect += Logs("select");
  listener->onUpdateSelect += Logs("update");
  Frames(1);
  Tap({});  // a finger enters, presses (selecting the button) and leaves
  EXPECT_THAT(log, ElementsAre("enter:Tab", "select:Tab", "update:Tab", "exit:Tab"));
}

// Two moves give two drag calls with the current position, while the press and the release add
// none. The press position stays at the starting point throughout.
TEST_F(EventTriggerListenerTest, DragHandlersGetThePointerRecord) {
  GameObject* g = Box("Pig", canvas, {200, 200});
  std::vector<Vec2> positions;
  Vec2 press{};
  EventTriggerListener::Get(g)->onDrag += [&](PointerEventData& e) {
    positions.push_back(e.position);
    press = e.pressPosition;
  };
  Frames(1);
  Down({});
  Move({30, 0});
  Move({50, 10});
  Up({50, 10});
  EXPECT_THAT(positions, ElementsAre(At({30, 0}), At({50, 10})));
  EXPECT_EQ(press, At({}));
}

// The row has only a click handler, so the drag passes to the list behind it. One move yields both
// BeginDrag and Drag there, and the release leaves no click in the log.
TEST_F(EventTriggerListenerTest, AClickOnlyListenerLetsTheListAroundItTakeTheDrag) {
  GameObject* list = Box("List", canvas, {400, 400});
  list->AddComponent<PointerProbe>(&log,
                                   PointerKindBit(PointerEventKind::BeginDrag) | PointerKindBit(PointerEventKind::Drag));
  GameObject* row = Box("Row", list, {400, 100});
  EventTriggerListener::Get(row)->onClick += Logs("click");
  Frames(1);
  Down({});
  Move({0, 60});
  Up({0, 60});
  EXPECT_THAT(log, ElementsAre("List:BeginDrag", "List:Drag"));
}

}  // namespace
}  // namespace iqtest
