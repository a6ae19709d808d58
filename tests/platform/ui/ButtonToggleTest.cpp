/*
 * Drives buttons and toggles with simulated pointer input and checks the events, states and tints
 * that result. The handlers append strings to one shared log, so a test can compare both which
 * events fired and their order. Tints change over time, so tests run several frames before
 * comparing a faded colour. Tests that want only later events clear the log after setup.
 */
#include <gmock/gmock.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerProbe.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace platform;
using ::testing::ElementsAre;

namespace iqtest {
namespace {

class ButtonTest : public PointerFixture {
protected:
  // A button with its image as the tint target; clicks are logged as "click".
  Button* MakeButton(const std::string& name, Vec2 pos = {}) {
    GameObject* g = Box(name, canvas, {200, 80}, pos);
    auto* b = g->AddComponent<Button>();
    // The name is copied into the handler, because the handler runs long after this call's
    // parameter is gone.
    b->OnClick() += [this, name] { log.push_back(name + ":click"); };
    return b;
  }
};

TEST_F(ButtonTest, ClickHandlersRunInTheOrderTheyWereAdded) {
  Button* b = MakeButton("Ok");
  b->OnClick() += [this] { log.push_back("second"); };
  Frames(1);
  Tap({});
  EXPECT_THAT(log, ElementsAre("Ok:click", "second"));
}

TEST_F(ButtonTest, ANotInteractableButtonShowsTheDisabledTintAndTakesNoClick) {
  Button* b = MakeButton("Ok");
  b->SetInteractable(false);
  Frames(1);
  Tap({});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);
  Frames(10);  // past the fade
  EXPECT_EQ(b->TargetGraphic()->TintColor(), b->Colors().disabled);
  EXPECT_EQ(b->TargetGraphic()->GetColor(), Color::White());  // the designed colour is untouched

  b->SetInteractable(true);
  Frames(10);
  EXPECT_EQ(b->TargetGraphic()->TintColor(), b->Colors().normal);
  Tap({});
  // One entry in the whole log also proves that the tap made while disabled was dropped, not kept
  // for later.
  EXPECT_THAT(log, ElementsAre("Ok:click"));
}

// The button's own interactable flag is left alone; the group on the canvas above it is enough to
// disable it, and the tint follows.
TEST_F(ButtonTest, AGroupThatIsNotInteractableDisablesTheButtonsBelowIt) {
  Button* b = MakeButton("Ok");
  auto* group = canvas->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Frames(10);
  Tap({});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(b->TargetGraphic()->TintColor(), b->Colors().disabled);
}

TEST_F(ButtonTest, APressHoldsThePressedTintUntilRelease) {
  Button* b = MakeButton("Ok");
  Frames(1);
  Down({});
  // Leaves time for the fade, so that the tint has fully reached the pressed colour when compared.
  Frames(8);
  EXPECT_EQ(b->CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(b->TargetGraphic()->TintColor(), b->Colors().pressed);
  // The button is 80 high and centred on the origin, so it ends at y 40 and y 200 is well outside.
  // Releasing there must not count as a click.
  Move({0, 200});  // the finger slides off: no longer shown pressed
  EXPECT_NE(b->CurrentSelectionState(), SelectionState::Pressed);
  Up({0, 200});
  EXPECT_TRUE(log.empty());
}

class ToggleTest : public PointerFixture {
protected:
  // Three toggles in one group, each with a check mark child, logging their changes.
  void MakeGroup(bool allowSwitchOff) {
    GameObject* row = MakeNode("Row", canvas, {720, 200});
    group = row->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(allowSwitchOff);
    for (int i = 0; i < 3; ++i) {
      // The toggles are centred at x -200, 0 and 200 and are 100 wide, so a tap at the origin
      // falls on T1 alone.
      GameObject* g = Box("T" + std::to_string(i), row, {100, 100}, {-200.0f + 200 * i, 0});
      Toggle* t = g->AddComponent<Toggle>();
      GameObject* check = Box("Check", g, {60, 60});
      // The check mark lies over the middle of its toggle. Without this it would be the topmost
      // target there instead of the toggle's own image.
      check->GetComponent<Image>()->SetRaycastTarget(false);
      t->SetGraphicWhenOn(check->GetComponent<Image>());
      t->SetGroup(group);
      std::string name = g->Name();
      t->OnValueChanged() += [this, name](bool on) { log.push_back(name + (on ? ":on" : ":off")); };
      toggles.push_back(t);
    }
    Frames(1);
  }
  std::vector<bool> States() const {
    std::vector<bool> out;
    for (Toggle* t : toggles) out.push_back(t->IsOn());
    return out;
  }
  ToggleGroup* group = nullptr;
  // MakeGroup appends to this list, so it must be emptied before a second call or the indices
  // would still name the earlier toggles.
  std::vector<Toggle*> toggles;
};

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffAndTheGroupStartsWithOneOn) {
  MakeGroup(false);
  EXPECT_EQ(States(), std::vector<bool>({true, false, false}));  // the group's start picks the first
  log.clear();
  Tap({0, 0});
  EXPECT_EQ(States(), std::vector<bool>({false, true, false}));
  // The toggle that loses its place reports before the one that was tapped.
  EXPECT_THAT(log, ElementsAre("T0:off", "T1:on"));
  // The mark is hidden by a tint alpha of 0, while its designed colour is a separate value.
  EXPECT_EQ(toggles[0]->GraphicWhenOn()->TintColor().a, 0);
  EXPECT_EQ(toggles[1]->GraphicWhenOn()->TintColor().a, 1);
}

TEST_F(ToggleTest, TappingTheToggleThatIsOnDependsOnSwitchOff) {
  for (bool allow : {false, true}) {
    MakeGroup(allow);
    // Both branches end with T1 on: by code when switching off is allowed, and otherwise by a tap
    // that takes over from T0.
    if (allow) toggles[1]->SetIsOn(true);
    else Tap({0, 0});
    log.clear();
    Tap({0, 0});
    // The second tap turns T1 off only if the group allows having none on; otherwise it changes
    // nothing and logs nothing.
    EXPECT_EQ(toggles[1]->IsOn(), !allow) << "allowSwitchOff " << allow;
    EXPECT_EQ(group->AnyTogglesOn(), !allow);
    if (allow) EXPECT_THAT(log, ElementsAre("T1:off"));
    else EXPECT_TRUE(log.empty());
    GameObject::Destroy(group->GetGameObject());
    toggles.clear();
    Frames(1);
  }
}

// The silence covers the whole group: T0 is still switched off to keep one toggle on, but its
// handler is not called either.
TEST_F(ToggleTest, SetIsOnWithoutNotifyChangesTheValueSilently) {
  MakeGroup(false);
  log.clear();
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), std::vector<bool>({false, false, true}));
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace iqtest
