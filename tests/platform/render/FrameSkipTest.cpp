// Unchanged frames are not drawn: the screen compares each frame's signature with the last drawn
// one. Every change that shows must draw again; what moves by itself (particles, a blinking caret,
// a looping clip) keeps drawing while it moves and stops once it rests.
#include <functional>

#include "platform/anim/Animation.h"
#include "platform/anim/ParticleRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/text/FakeFont.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "support/ScratchDir.h"

using namespace platform;

namespace iqtest {
namespace {

class FrameSkipTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    Text::UseEngine(&engine);
    canvas = MakeCanvas("Canvas");
    panel = MakeNode("Panel", canvas, {400, 400});
    panel->AddComponent<CanvasGroup>();
    panel->AddComponent<RectMask2D>();
    box = MakeNode("Box", panel, {100, 100});
    image = box->AddComponent<Image>();
    image->SetColor(Color::FromRgb(0x33cc66));
    GameObject* labelNode = MakeNode("Label", panel, {300, 40}, {0, 150});
    label = labelNode->AddComponent<Text>();
    label->SetText("守株待兔");
    outline = labelNode->AddComponent<Outline>();
    Settle();
  }
  void TearDown() override {
    Text::UseEngine(nullptr);
    UiFixture::TearDown();
  }
  // Runs frames until one is skipped, so each case starts from a drawn, resting picture.
  void Settle() {
    for (int i = 0; i < 10; ++i)
      if (Skipped(1) == 1) return;
    ADD_FAILURE() << "the scene never came to rest";
  }
  // Runs n frames; how many of them were skipped.
  uint64_t Skipped(int n) {
    const uint64_t before = Screen::FrameCounts().skipped;
    Frames(n);
    return Screen::FrameCounts().skipped - before;
  }
  uint64_t Drawn(int n) {
    const uint64_t before = Screen::FrameCounts().drawn;
    Frames(n);
    return Screen::FrameCounts().drawn - before;
  }
  Rgba Centre() { return ToRgba(Screen::ReadCanvasPixel({360, 640})); }

  TextEngine engine{std::make_unique<FakeFont>()};
  TextEngine otherEngine{std::make_unique<FakeFont>()};
  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  GameObject* box = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
  Outline* outline = nullptr;
};

TEST_F(FrameSkipTest, AnUnchangedFrameIsNeitherDrawnNorPresented) {
  Screen::TakePresent();  // the settling frames' picture
  EXPECT_EQ(Skipped(5), 5u);
  EXPECT_FALSE(Screen::TakePresent());
  // The picture of the last drawn frame is still there.
  EXPECT_EQ(Centre(), (Rgba{0x33, 0xcc, 0x66, 255}));
}

TEST_F(FrameSkipTest, EveryVisibleChangeDrawsTheNextFrameOnce) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const Case cases[] = {
      {"colour", [&] { image->SetColor(Color::FromRgb(0x3366cc)); }},
      {"moved", [&] { box->Rect().SetAnchoredPosition({10, 0}); }},
      {"resized", [&] { box->Rect().SetSizeDelta({120, 100}); }},
      {"scaled", [&] { box->Rect().SetLocalScale({1.1f, 1.1f, 1}); }},
      {"rotated", [&] { box->Rect().SetLocalRotation(15); }},
      {"hidden", [&] { box->SetActive(false); }},
      {"graphic disabled", [&] { image->SetEnabled(false); }},
      {"group faded", [&] { panel->GetComponent<CanvasGroup>()->SetAlpha(0.5f); }},
      {"clip narrowed", [&] { panel->GetComponent<RectMask2D>()->SetPadding({20, 0, 0, 0}); }},
      {"reordered", [&] { box->SetAsLastSibling(); }},
      {"destroyed", [&] { GameObject::Destroy(box); }},
      {"added", [&] { MakeNode("New", panel, {20, 20})->AddComponent<Image>(); }},
      {"text", [&] { label->SetText("画龙点睛"); }},
      {"outline recoloured", [&] { outline->SetEffectColor(Color::FromRgb(0xff0000)); }},
      {"half filled", [&] {
         image->SetType(ImageType::Filled);
         image->SetFillAmount(0.5f);
       }},
      {"text engine switched", [&] { Text::UseEngine(&otherEngine); }},
      {"font switched", [&] { engine.SetFontFile(""); }},
      {"debug outlines", [&] { Screen::SetDebugOutlines(true); }},
      {"invalidated", [] { Screen::Invalidate(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();  // a fresh, resting scene
    c.change();
    Screen::TakePresent();
    EXPECT_EQ(Drawn(1), 1u);
    EXPECT_TRUE(Screen::TakePresent());
    EXPECT_EQ(Skipped(1), 1u) << "drawn once, then resting again";
  }
}

TEST_F(FrameSkipTest, ANewGraphicInTheMemoryOfADestroyedOneStillDraws) {
  // Versions come from one counter, so a new graphic never looks like the old one it replaces,
  // wherever the allocator puts it.
  for (uint32_t rgb : {0xcc3333u, 0x3333ccu, 0xcccc33u}) {
    GameObject::Destroy(box);
    Frames(1);
    box = MakeNode("Box", panel, {100, 100});
    box->AddComponent<Image>()->SetColor(Color::FromRgb(rgb));
    Frames(1);
    EXPECT_EQ(Centre(), ToRgba(Color::FromRgb(rgb)));
  }
}

TEST_F(FrameSkipTest, ParticlesDrawWhileAliveAndRestWhenGone) {
  ParticleSettings s;
  s.loop = false;
  s.duration = 0.1f;
  s.rateOverTime = 0;
  s.bursts = {{0, 5}};
  s.startLifetime = {0.5f, 0.5f};
  s.seed = 3;
  GameObject* sparks = MakeNode("Sparks", panel, {0, 0});
  sparks->AddComponent<ParticleSystem>(s);
  sparks->AddComponent<ParticleRenderer>();
  EXPECT_EQ(Drawn(10), 10u) << "alive for 0.5 s: every frame moves";
  Frames(20);
  EXPECT_EQ(Skipped(10), 10u) << "every particle gone";
}

TEST_F(FrameSkipTest, AFocusedFieldDrawsOnlyWhenItsCaretBlinks) {
  GameObject* g = MakeNode("Field", panel, {300, 50}, {0, -150});
  g->AddComponent<Image>();
  auto* field = g->AddComponent<InputField>();
  field->SetTextComponent(MakeNode("Text", g, {280, 40})->AddComponent<Text>());
  Frames(1);
  field->ActivateInputField();
  // 1.06 s blinks: on for 0.53 s, off for 0.53 s. Over 2 s at 40 fps the caret turns 3 or 4 times.
  const uint64_t drawn = Drawn(80);
  EXPECT_GE(drawn, 3u);
  EXPECT_LE(drawn, 6u);
  field->DeactivateInputField();
  Frames(2);
  EXPECT_EQ(Skipped(40), 40u);
}

TEST_F(FrameSkipTest, ALoopingClipDrawsEveryFrameUntilStopped) {
  AnimationClip clip("Pulse", WrapMode::Loop);
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Linear(0, 1, 1, 1.2f));
  auto* anim = box->AddComponent<Animation>();
  anim->AddClip(std::move(clip));
  anim->Play("Pulse");
  EXPECT_EQ(Drawn(20), 20u);
  anim->Stop();
  Frames(1);
  EXPECT_EQ(Skipped(5), 5u);
}

TEST_F(FrameSkipTest, ScreenshotsAlwaysDrawAndSkippingCanBeTurnedOff) {
  std::vector<std::string> drawn;
  MakeNode("Probe", panel, {10, 10})->AddComponent<DrawRecorder>(&drawn);
  Frames(1);
  ASSERT_EQ(drawn.size(), 1u);
  Frames(3);
  EXPECT_EQ(drawn.size(), 1u);
  ScratchDir dir;
  ASSERT_TRUE(Screen::Screenshot(dir.File("shot.png")));
  EXPECT_EQ(drawn.size(), 2u);

  ScreenOptions always;
  always.skipUnchangedFrames = false;
  OpenScreen(always);
  drawn.clear();
  Frames(3);
  EXPECT_EQ(drawn.size(), 3u);
  EXPECT_EQ(Screen::FrameCounts().skipped, 0u);
}

}  // namespace
}  // namespace iqtest
