/*
 * Checks how a button turns presses into clips and a delayed callback, and how it hands its
 * interactable flag to the colour and sprite helpers below it. The tap tests build a button with
 * MakeButton, let one frame run so that the starting state settles, then inject a down and an up
 * event. The callback waits for the length of the up clip, so these tests run past its 8 frames
 * before they judge the final content of calls. The colour tests need neither input nor frames.
 */
#include "SUIFW/UI_Button.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SUIFW/UI_ImageChangeColor.h"
#include "SUIFW/UI_TextChangeColor.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/render/Texture.h"
#include "platform/ui/Outline.h"
#include "platform/ui/PointerProbe.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Text.h"

using namespace platform;
using SUIFW::STextColorInfo;
using SUIFW::UI_Button;
using SUIFW::UI_ImageChangeColor;
using SUIFW::UI_TextChangeColor;

namespace iqtest {
namespace {

// Frames of 1/32 s, so clip lengths and delays fall exactly on frames.
constexpr float kDt = 1.0f / 32;
constexpr float kUpLength = 0.25f;  // 8 frames

// Makes a 4x4 sprite with all 64 bytes at 255. Sprites made here have the same pixels, so the
// tests tell them apart by pointer.
std::shared_ptr<Sprite> SolidSprite(const std::string& name) {
  std::vector<uint8_t> px(4 * 4 * 4, 255);
  return Sprite::Whole(Texture::FromRgba(4, 4, px.data()), name);
}

// Holds the button under test. gtest builds a new fixture for each test, so node and anim start
// null and calls starts empty.
class UI_ButtonTest : public PointerFixture {
protected:
  // A 200x80 button with the named clips (in this order) and a label below it.
  UI_Button* MakeButton(const std::vector<std::string>& clips) {
    node = Box("BtnOk", canvas, {200, 80});
    // Without names no Animation is added and anim stays null, which the callback below has to
    // allow for.
    if (!clips.empty()) {
      anim = node->AddComponent<Animation>();
      for (const std::string& name : clips) {
        const bool idle = name.find("idle") != std::string::npos;
        // Only idle clips loop; the others end by themselves. A name containing "up" lasts 0.25 s
        // and other names 0.125 s, so "btn_up_big" takes 8 frames and "btn_down" takes 4.
        anim->AddClip(AnimationClip(name, idle ? WrapMode::Loop : WrapMode::Once, name.find("up") != std::string::npos ? kUpLength : 0.125f));
      }
    }
    UI_Button* button = node->AddComponent<UI_Button>();
    // Stores the clip that is current when the callback runs, not just a count, so a test can tell
    // whether the call came before or after the return to idle.
    button->_callBack = [this] { calls.push_back(anim ? anim->CurrentClip() : std::string("no clips")); };
    return button;
  }
  void Steps(int n) { Frames(n, kDt); }
  // Press and Release each let one frame pass, and that frame counts towards clip time: Release
  // followed by Steps(6) makes 7 frames.
  void Press() {
    InputEvents::Inject(InputEvent::Down(At({}), 1));
    Steps(1);
  }
  void Release() {
    InputEvents::Inject(InputEvent::Up(At({}), 1));
    Steps(1);
  }

  GameObject* node = nullptr;
  Animation* anim = nullptr;
  std::vector<std::string> calls;  // the clip playing when each callback ran
};

TEST_F(UI_ButtonTest, StatesAreTheFirstClipsWhoseNamesContainTheKey) {
  // "btn_up_big" stands before "btn_up" on purpose: a lookup that preferred the closer or the
  // later match would return the wrong one.
  UI_Button* b = MakeButton({"btn_up_big", "btn_idle", "btn_down", "btn_up"});
  EXPECT_EQ(b->StateName("up"), "btn_up_big");
  EXPECT_EQ(b->StateName("idle"), "btn_idle");
  EXPECT_EQ(b->StateName("down"), "btn_down");
  EXPECT_EQ(b->StateName("Idle"), "");  // plain, case-sensitive match
}

TEST_F(UI_ButtonTest, StartsIdlePressPlaysDownAndReleaseCallsBackAfterTheUpClip) {
  MakeButton({"btn_idle", "btn_down", "btn_up"});
  Steps(1);
  EXPECT_EQ(anim->CurrentClip(), "btn_idle");
  Press();
  EXPECT_EQ(anim->CurrentClip(), "btn_down");
  Release();
  EXPECT_EQ(anim->CurrentClip(), "btn_up");
  Steps(6);
  EXPECT_TRUE(calls.empty());  // 7 of the up clip's 8 frames
  Steps(2);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], "btn_up");  // the callback runs first, then idle comes back
  EXPECT_EQ(anim->CurrentClip(), "btn_idle");
}

TEST_F(UI_ButtonTest, AReleaseWhileTheUpClipStillPlaysDoesNotRestartIt) {
  MakeButton({"btn_idle", "btn_up"});  // no down clip: the second press leaves the up clip alone
  Steps(1);
  Press();
  Release();
  Steps(3);  // the up clip is 4 frames in
  const float before = anim->NormalizedTime("btn_up");
  ASSERT_GT(before, 0);
  ASSERT_LT(before, 1);
  Press();
  // The second tap adds two frames, which puts the up clip about 6 of its 8 frames in. A restart
  // would leave it near the beginning, below the value in before.
  Release();
  EXPECT_EQ(anim->CurrentClip(), "btn_up");
  EXPECT_GT(anim->NormalizedTime("btn_up"), before);
  // Long enough for the delays of both releases to run out, so a count of one also shows that the
  // two taps share a single callback.
  Steps(20);
  // One callback, one up clip's length after the last release.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(UI_ButtonTest, WithoutIdleNothingIsPlayedAtStartOrAfterTheRelease) {
  UI_Button* b = MakeButton({"btn_idle", "btn_up"});
  // Has to come before the first frame, because that is where idle would start.
  b->SetPlayIdle(false);
  Steps(1);
  EXPECT_EQ(anim->CurrentClip(), "");
  Press();
  Release();
  Steps(12);
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(UI_ButtonTest, ADisabledAnimationTakesOverFromTheAnimator) {
  MakeButton({"btn_idle", "btn_up"});
  // Both components are set up before the first frame, so the checks after it see the state the
  // button chose: Animation on, Animator off, idle playing.
  anim->SetEnabled(false);
  auto* animator = node->AddComponent<Animator>();
  Steps(1);
  EXPECT_TRUE(anim->Enabled());
  EXPECT_FALSE(animator->Enabled());
  EXPECT_EQ(anim->CurrentClip(), "btn_idle");
}

TEST_F(UI_ButtonTest, ANotInteractableButtonPlaysNothingAndNeverCallsBack) {
  UI_Button* b = MakeButton({"btn_idle", "btn_down", "btn_up"});
  // Only the reaction to the tap is blocked; idle still starts and is still the current clip at
  // the end.
  b->SetInteractable(false);
  Steps(1);
  Press();
  Release();
  Steps(12);
  EXPECT_EQ(anim->CurrentClip(), "btn_idle");
  EXPECT_TRUE(calls.empty());
}

TEST_F(UI_ButtonTest, AButtonWithoutClipsNeverCallsBack) {
  // MakeButton sets a callback even without clips, so an empty calls means it was not run, not
  // that there was none.
  MakeButton({});
  Steps(1);
  Press();
  Release();
  Steps(12);
  EXPECT_TRUE(calls.empty());
}

// A row built from a template button calls its own handler, never the template's.
TEST_F(UI_ButtonTest, ACopyDoesNotCallTheOriginalsCallBack) {
  MakeButton({"btn_idle", "btn_up"});
  // The copy is made after the original got its handler, so a handler carried over would add to
  // calls.
  GameObject* copy = GameObject::Instantiate(*node, canvas);
  node->SetActive(false);  // the tap reaches the copy
  auto* copied = copy->GetComponent<UI_Button>();
  EXPECT_FALSE(copied->_callBack);
  int own = 0;
  copied->_callBack = [&own] { ++own; };
  Steps(1);
  Press();
  Release();
  Steps(12);
  EXPECT_TRUE(calls.empty());
  // The copy's handler runs once, which also shows that its clips came along: a button without
  // clips would not call back.
  EXPECT_EQ(own, 1);
}

// [SECTION] Colour helpers

TEST_F(UI_ButtonTest, StateChangesGiveTheLabelAndIconTheirLookForTheInteractableFlag) {
  // Built by hand instead of with MakeButton, because the helpers must already have their looks
  // when the button is added last and applies them.
  node = Box("BtnBuy", canvas, {200, 80});
  GameObject* label = MakeNode("Label", node, {200, 80});
  auto* text = label->AddComponent<Text>();
  auto* shadow = label->AddComponent<Shadow>();
  auto* outline = label->AddComponent<Outline>();
  auto* textLook = label->AddComponent<UI_TextChangeColor>();
  // The six colours all differ, so a mix-up between fields or between the two looks fails a check.
  const STextColorInfo on{Color::FromRgb(0xffffff), Color::FromRgb(0xff5a3c), Color::FromRgb(0x880000)};
  const STextColorInfo off{Color::FromRgb(0xdddddd), Color::FromRgb(0x777777), Color::FromRgb(0x333333)};
  textLook->SetEnableInfo(on);
  textLook->SetDisableInfo(off);
  GameObject* icon = MakeNode("Icon", node, {40, 40});
  icon->SetActive(false);  // hidden helpers are found too
  auto* iconImage = icon->AddComponent<Image>();
  auto* iconLook = icon->AddComponent<UI_ImageChangeColor>();
  auto onSprite = SolidSprite("on"), offSprite = SolidSprite("off");
  iconLook->SetEnableSprite(onSprite);
  iconLook->SetDisableSprite(offSprite);

  UI_Button* b = node->AddComponent<UI_Button>();  // enabling shows the current look
  EXPECT_EQ(text->GetColor(), on.textColor);
  EXPECT_EQ(shadow->EffectColor(), on.shadowColor);
  EXPECT_EQ(outline->EffectColor(), on.outlineColor);  // outlines are shadows too; they end outlined
  EXPECT_EQ(iconImage->GetSprite(), onSprite);

  // No frame runs before the checks, so the new look has to be applied within SetInteractable
  // itself.
  b->SetInteractable(false);
  EXPECT_EQ(text->GetColor(), off.textColor);
  EXPECT_EQ(shadow->EffectColor(), off.shadowColor);
  EXPECT_EQ(outline->EffectColor(), off.outlineColor);
  EXPECT_EQ(iconImage->GetSprite(), offSprite);

  b->SetInteractable(true);
  EXPECT_EQ(text->GetColor(), on.textColor);
  EXPECT_EQ(iconImage->GetSprite(), onSprite);
}

TEST_F(UI_ButtonTest, ALookLeftUnsetChangesNothing) {
  node = MakeNode("Label", canvas, {100, 40});
  auto* text = node->AddComponent<Text>();
  text->SetColor(Color::FromRgb(0x123456));
  auto* look = node->AddComponent<UI_TextChangeColor>();
  // A default look still counts as set, and its text colour is white. The disabled look is never
  // set, so SetColor(false) keeps 0x123456 while SetColor(true) turns the text white.
  look->SetEnableInfo(STextColorInfo{});
  look->SetColor(false);
  EXPECT_EQ(text->GetColor(), Color::FromRgb(0x123456));
  look->SetColor(true);
  EXPECT_EQ(text->GetColor(), Color::White());
}

TEST_F(UI_ButtonTest, AMissingSpriteIsSetAsMissing) {
  node = MakeNode("Icon", canvas, {40, 40});
  auto* image = node->AddComponent<Image>();
  // Starts with a real sprite so that the null at the end proves an assignment. Unlike an unset
  // text look, an unset disabled sprite replaces what was there.
  image->SetSprite(SolidSprite("start"));
  auto* look = node->AddComponent<UI_ImageChangeColor>();
  look->SetEnableSprite(SolidSprite("on"));
  look->SetColor(false);
  EXPECT_EQ(image->GetSprite(), nullptr);
}

}  // namespace
}  // namespace iqtest
