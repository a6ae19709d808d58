#include "platform/ui/Text.h"

#include <memory>

#include "platform/text/FakeFont.h"
#include "platform/text/TextEngine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

// Texts drawn with the font of boxes: at size s a Chinese character is s wide, a Latin one s/2,
// a line s tall and the next line s * 1.2 further down.
class TextTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    Text::UseEngine(&engine);
    canvas = MakeCanvas("Canvas");
  }
  void TearDown() override {
    Text::UseEngine(nullptr);
    UiFixture::TearDown();
  }
  Text* MakeText(const std::string& s, Vec2 size, int fontSize = 20) {
    GameObject* g = MakeNode("Label", canvas, size);
    Text* t = g->AddComponent<Text>();
    t->SetFontSize(fontSize);
    t->SetText(s);
    return t;
  }
  TextEngine engine{std::make_unique<FakeFont>()};
  GameObject* canvas = nullptr;
};

TEST_F(TextTest, PreferredSizeIsTheUnwrappedWidthAndTheHeightWrappedAtTheNodeWidth) {
  struct Case {
    const char* text;
    float nodeWidth;
    HorizontalWrapMode wrap;
    Vec2 expected;
  };
  const Case cases[] = {
      {"ab", 300, HorizontalWrapMode::Wrap, {20, 20}},
      {"成语", 300, HorizontalWrapMode::Wrap, {40, 20}},
      {"成语\n答题", 300, HorizontalWrapMode::Wrap, {40, 44}},
      {"成语答题", 50, HorizontalWrapMode::Wrap, {80, 44}},  // two characters a line
      {"成语答题", 50, HorizontalWrapMode::Overflow, {80, 20}},
  };
  for (const Case& c : cases) {
    Text* t = MakeText(c.text, {c.nodeWidth, 100});
    t->SetHorizontalOverflow(c.wrap);
    Frames(1);
    EXPECT_EQ(t->PreferredSize(), c.expected) << c.text << " at " << c.nodeWidth;
    GameObject::Destroy(t->GetGameObject());
    Frames(1);
  }
}

TEST_F(TextTest, AnUnchangedTextIsRasterisedOnceAndAFadeReusesItsBitmap) {
  Text* t = MakeText("守株待兔", {300, 60});
  t->SetColor(Color::FromRgb(0xff0000));
  Frames(3);
  EXPECT_EQ(engine.Rasterizations(), 1u);
  EXPECT_EQ(t->BitmapChanges(), 1u);

  // Fades by the colour's alpha, the tint and a canvas group: the same bitmap every time.
  t->SetAlpha(0.5f);
  Frames(1);
  t->SetTintColor({1, 1, 1, 0.5f});
  Frames(1);
  canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Frames(1);
  t->SetText("守株待兔");
  Frames(1);
  EXPECT_EQ(engine.Rasterizations(), 1u);
  EXPECT_EQ(t->BitmapChanges(), 1u);

  t->SetText("画蛇添足");
  Frames(2);
  EXPECT_EQ(engine.Rasterizations(), 2u);
  EXPECT_EQ(t->BitmapChanges(), 2u);
}

TEST_F(TextTest, TheColoursAlphaFadesTheDrawnPixels) {
  Text* t = MakeText("成", {40, 20});
  t->SetColor(Color::FromRgb(0xff0000));
  t->SetAlignment(TextAnchor::MiddleCenter);
  Frames(1);
  const Vec2 inGlyph{360, 640};
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel(inGlyph)), (Rgba{255, 0, 0, 255}));
  t->SetAlpha(0.5f);
  Frames(1);
  Rgba faded = ToRgba(Screen::ReadCanvasPixel(inGlyph));
  EXPECT_NEAR(faded.r, 128, 2);
  EXPECT_EQ(faded.g, 0);
}

TEST_F(TextTest, GlyphsAreRasterisedAtTheWindowsPixelScale) {
  ScreenOptions big;
  big.width = 1440;
  big.height = 2560;
  OpenScreen(big);
  Text* t = MakeText("成语", {300, 60});
  Frames(1);
  const uint64_t before = engine.Rasterizations();
  TextStyle style = t->EffectiveStyle();
  auto bitmap = engine.Rasterize("成语", style, {300, 60}, 2);  // what the text asked for: a cache hit
  EXPECT_EQ(engine.Rasterizations(), before);
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->width, 80);  // 40 units, 2 pixels each
}

TEST_F(TextTest, TheFirstEnabledOutlineAndShadowOnTheObjectAreItsEffects) {
  Text* t = MakeText("成语", {300, 60});
  GameObject* g = t->GetGameObject();
  auto* off = g->AddComponent<Outline>();
  off->SetEnabled(false);
  auto* outline = g->AddComponent<Outline>();
  outline->SetEffectColor(Color::FromRgb(0x0000ff));
  outline->SetEffectDistance({2, -3});
  auto* shadow = g->AddComponent<Shadow>();
  shadow->SetEffectColor(Color::FromRgb(0x00ff00, 0.5f));
  shadow->SetEffectDistance({2, -2});
  g->AddComponent<Shadow>()->SetEffectDistance({9, 9});  // a second shadow does not count

  TextStyle style = t->EffectiveStyle();
  EXPECT_TRUE(style.outline.on);
  EXPECT_EQ(style.outline.color, Color::FromRgb(0x0000ff));
  EXPECT_FLOAT_EQ(style.outline.distance, 3);
  EXPECT_TRUE(style.shadow.on);
  EXPECT_EQ(style.shadow.color, Color::FromRgb(0x00ff00, 0.5f));
  EXPECT_EQ(style.shadow.offset, Vec2(2, -2));

  // "Every shadow" of a text includes its outlines, as colour helpers that recolour both expect.
  EXPECT_EQ(g->GetComponents<Shadow>().size(), 4u);
}

}  // namespace
}  // namespace iqtest
