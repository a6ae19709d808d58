/*
 * Tests two cooperating masks. ParticleMask gathers the particle systems and CanvasMask materials
 * below its node and gives them the rectangle of a chosen frame node as clip area; CanvasMask
 * draws an Image or Text through a material that can be clipped. The first fixture keeps the card
 * inactive so that a test can set the switches before activating it, which is what starts the
 * collection. The second fixture works on a CanvasMask alone and checks real pixels and pointer
 * hits.
 */
#include "SUIFW/ParticleMask.h"

#include <gtest/gtest.h>

#include <optional>

#include "SUIFW/CanvasMask.h"
#include "platform/base/Log.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

constexpr float kDt = 1.0f / 32;

// A 400x300 clip frame at the canvas centre (160..560 x 490..790) over a card holding a particle
// system (one more inside a hidden child) and a maskable image.
class ParticleMaskTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    frame = MakeNode("Frame", canvas, {400, 300});
    card = MakeNode("Card", canvas, {600, 600});
    card->SetActive(false);  // the mask is configured before it starts
    mask = card->AddComponent<ParticleMask>();
    mask->SetRectTrans(frame);
    sparks = AddSystem(card, "Sparks");
    GameObject* hidden = MakeNode("Hidden", card, {50, 50});
    hidden->SetActive(false);
    hiddenSparks = AddSystem(hidden, "HiddenSparks");
    GameObject* icon = MakeNode("Icon", card, {100, 100});
    icon->AddComponent<Image>();
    iconMask = icon->AddComponent<CanvasMask>();
  }
  ParticleSystem* AddSystem(GameObject* parent, const std::string& name) {
    ParticleSettings s;
    // The tests look at clip settings only, so no system needs to play.
    s.playOnAwake = false;
    return MakeNode(name, parent, {10, 10})->AddComponent<ParticleSystem>(s);
  }
  void Steps(int n) { Frames(n, kDt); }

  // The canvas centre is (360, 640), so a 400x300 frame begins at 360 - 200 = 160 and 640 - 150 =
  // 490.
  static constexpr Rect kFrame{160, 490, 400, 300};
  GameObject* canvas = nullptr;
  GameObject* frame = nullptr;
  GameObject* card = nullptr;
  ParticleMask* mask = nullptr;
  ParticleSystem* sparks = nullptr;
  ParticleSystem* hiddenSparks = nullptr;
  CanvasMask* iconMask = nullptr;
};

TEST_F(ParticleMaskTest, OnStartEveryParticleSystemAndMaskableGraphicIsClippedToTheFrame) {
  card->SetActive(true);
  EXPECT_FALSE(sparks->Settings().clipRect);  // not before it starts
  Steps(1);
  EXPECT_EQ(sparks->Settings().clipRect, kFrame);
  EXPECT_EQ(hiddenSparks->Settings().clipRect, kFrame);  // inactive objects too
  EXPECT_EQ(mask->ParticleSystems().size(), 2u);
  ASSERT_EQ(mask->Materials().size(), 1u);
  // Both components hold the same material, which is how a clip area set by ParticleMask reaches
  // the graphic that CanvasMask draws.
  EXPECT_EQ(mask->Materials()[0], iconMask->mat);
  EXPECT_EQ(iconMask->mat->shader, "UI/DefaultMask");
  EXPECT_EQ(iconMask->mat->isClip, 1);
  EXPECT_EQ(iconMask->mat->area, kFrame);
}

TEST_F(ParticleMaskTest, ASystemClippedBeforeIsNotTakenOver) {
  const Rect own{0, 0, 50, 50};
  // A clip rectangle that is already set marks the system as taken: it keeps its own area and
  // stays out of the mask's list, so later area changes pass it by.
  sparks->EditSettings().clipRect = own;
  card->SetActive(true);
  Steps(1);
  EXPECT_EQ(sparks->Settings().clipRect, own);
  EXPECT_EQ(mask->ParticleSystems(), (std::vector<ParticleSystem*>{hiddenSparks}));
}

// One combination of the start switches with its expected outcome. For example, isDelay without
// isStart clips nothing in the first frame and picks up everything once the delay is over,
// including systems added meanwhile.
struct StartCase {
  bool isDelay, isStart;
  bool atStart;     // the systems are clipped in the first frame
  bool afterDelay;  // a system added after the start is clipped once the delay has passed
};

class ParticleMaskStartTest : public ParticleMaskTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(ParticleMaskStartTest, CollectsAtOnceLaterOrBoth) {
  const StartCase& c = GetParam();
  mask->isDelay = c.isDelay;
  mask->isStart = c.isStart;
  mask->delayTime = 0.5f;
  card->SetActive(true);
  Steps(1);
  EXPECT_EQ(sparks->Settings().clipRect.has_value(), c.atStart);
  // Added after the first frame's collection, so only a delayed collection can reach it.
  ParticleSystem* late = AddSystem(card, "Late");
  // The 0.5 s delay is 16 steps of 1/32 s; 20 leave a margin.
  Steps(20);  // past the delay
  EXPECT_TRUE(sparks->Settings().clipRect.has_value());
  EXPECT_EQ(late->Settings().clipRect.has_value(), c.afterDelay);
}

INSTANTIATE_TEST_SUITE_P(Switches, ParticleMaskStartTest,
                         ::testing::Values(StartCase{false, false, true, false}, StartCase{true, false, false, true},
                                           StartCase{true, true, true, true}));

TEST_F(ParticleMaskTest, WithIsEnableEachEnableCollectsAndStartDoesNot) {
  mask->isEnable = true;
  card->SetActive(true);  // enabled: collects at once
  EXPECT_EQ(sparks->Settings().clipRect, kFrame);
  ParticleSystem* late = AddSystem(card, "Late");
  Steps(2);
  EXPECT_FALSE(late->Settings().clipRect);  // Start does not collect
  // Switching the component off and on is what triggers another collection in this mode, with no
  // frame needed in between.
  mask->SetEnabled(false);
  mask->SetEnabled(true);
  EXPECT_EQ(late->Settings().clipRect, kFrame);
}

TEST_F(ParticleMaskTest, AddNewItemTakesOverAnObjectAddedLaterAndMovesTheAreaOfAll) {
  card->SetActive(true);
  Steps(1);
  GameObject* effect = MakeNode("Effect", card, {10, 10});
  ParticleSystem* added = AddSystem(effect, "Burst");
  // No frame runs between this move and the checks, so AddNewItem itself has to read the frame's
  // new place: y goes from 490 to 590.
  frame->Rect().SetAnchoredPosition({0, 100});
  mask->AddNewItem(effect);
  const Rect moved{160, 590, 400, 300};
  EXPECT_EQ(added->Settings().clipRect, moved);
  EXPECT_EQ(sparks->Settings().clipRect, moved);  // already taken over: the area follows
  EXPECT_EQ(iconMask->mat->area, moved);
  EXPECT_EQ(mask->ParticleSystems().size(), 3u);
  EXPECT_EQ(mask->Materials().size(), 1u);  // no duplicates
}

TEST_F(ParticleMaskTest, AbsolutePositionMovesTheAreaDownByThePivotHeightAndTheLocalHeight) {
  // The frame's pivot sits 150 over its bottom and 50 over its parent's pivot: 200 lower.
  frame->Rect().SetAnchoredPosition({0, 50});
  mask->_isAbsolutePosition = true;
  card->SetActive(true);
  Steps(1);
  // Raised by 50, the frame's bottom is at 540; taking off the pivot height 150 and the local
  // height 50 leaves 340.
  EXPECT_EQ(sparks->Settings().clipRect, (Rect{160, 340, 400, 300}));
}

TEST_F(ParticleMaskTest, WithoutAClipNodeNothingIsClippedAndTheTemplateIsBlamed) {
  Log::Capture capture;
  // Undoes the frame set in SetUp, with the capture already running so that the one complaint is
  // recorded.
  mask->SetRectTrans(nullptr);
  card->SetActive(true);
  Steps(1);
  EXPECT_FALSE(sparks->Settings().clipRect);
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_NE(capture.Lines()[0].text.find("'rect'"), std::string::npos);
}

// [SECTION] Maskable graphics

class CanvasMaskTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
    icon = MakeNode("Icon", canvas, {400, 100});  // 160..560 x 590..690
    image = icon->AddComponent<Image>();
    image->SetColor({1, 0, 0, 1});
    cm = icon->AddComponent<CanvasMask>();
    Frames(1);
  }
  GameObject* canvas = nullptr;
  GameObject* icon = nullptr;
  Image* image = nullptr;
  CanvasMask* cm = nullptr;
};

TEST_F(CanvasMaskTest, TheGraphicIsDrawnWholeUntilClippedThenOnlyInsideTheArea) {
  const Rgba red{255, 0, 0, 255}, black{0, 0, 0, 255};
  EXPECT_FALSE(image->Enabled());  // the mask draws it
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({170, 640})), red);
  // The clip begins at x = 300 while the icon spans 160 to 560, so the probe at 170 falls outside
  // and the one at 400 inside.
  cm->mat->SetClip(300, 0, 720, 1280);
  Frames(1);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({170, 640})), black);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({400, 640})), red);
  // Clipping applies to pointer hits too: this point is within the icon's rectangle but no longer
  // finds it.
  EXPECT_EQ(UIRaycaster::TopmostAt({170, 640}), nullptr);
  EXPECT_EQ(UIRaycaster::TopmostAt({400, 640}), icon);
}

TEST_F(CanvasMaskTest, SwitchedOffTheMaskGivesTheDrawingBack) {
  cm->mat->SetClip(300, 0, 720, 1280);
  // The Image is enabled again at once, and after a frame it is red even at x = 170, because the
  // clip lives in the mask's material and not in the Image.
  cm->SetEnabled(false);
  EXPECT_TRUE(image->Enabled());
  Frames(1);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({170, 640})), (Rgba{255, 0, 0, 255}));
  cm->SetEnabled(true);
  EXPECT_FALSE(image->Enabled());
}

TEST_F(CanvasMaskTest, ATextIsMaskedWhenThereIsNoImageAndAnEmptyNodeGetsNoMaterial) {
  GameObject* label = MakeNode("Label", canvas, {100, 40});
  auto* text = label->AddComponent<Text>();
  auto* textMask = label->AddComponent<CanvasMask>();
  ASSERT_TRUE(textMask->mat);
  EXPECT_EQ(textMask->Target(), text);
  auto* bare = MakeNode("Bare", canvas, {10, 10})->AddComponent<CanvasMask>();
  // With neither an Image nor a Text there is nothing to draw, so mat stays empty and must be
  // checked before use.
  EXPECT_FALSE(bare->mat);
  EXPECT_EQ(bare->Target(), nullptr);
}

}  // namespace
}  // namespace iqtest
