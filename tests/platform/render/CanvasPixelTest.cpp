// What the software canvas actually shows: shapes, sprites, tints, fills and transforms, read back
// pixel by pixel. The screen is 720x1280 at scale 1, so canvas (x, y) is pixel (x, 1279 - y).
#include <cmath>

#include "platform/render/ShapeBaker.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiFixture.h"

using namespace platform;

namespace iqtest {
namespace {

const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

class CanvasPixelTest : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    canvas = MakeCanvas("Canvas");
  }
  // A node whose lower-left corner is at `corner` (canvas space) with the given size.
  GameObject* Place(const std::string& name, Rect r) {
    GameObject* g = GameObject::Create(name, canvas);
    g->Rect().SetAnchors({0, 0}, {0, 0});
    g->Rect().SetPivot({0, 0});
    g->Rect().SetAnchoredPosition({r.x, r.y});
    g->Rect().SetSizeDelta({r.width, r.height});
    return g;
  }
  // The pixel whose centre is at canvas (x + 0.5, y + 0.5).
  static Rgba At(float x, float y) { return ToRgba(Screen::ReadCanvasPixel({x + 0.5f, y + 0.5f})); }
  GameObject* canvas = nullptr;
};

TEST_F(CanvasPixelTest, RoundedRectangleIsFilledInsideAndCutAtTheCorners) {
  Image* img = Place("Card", {100, 200, 200, 100})->AddComponent<Image>();
  img->SetColor({1, 0, 0, 1});
  img->SetCornerRadius(20);
  Frames(1);
  EXPECT_EQ(At(200, 250), kRed);   // middle
  EXPECT_EQ(At(100, 250), kRed);   // first column inside the left edge
  EXPECT_EQ(At(298, 250), kRed);   // inside the right edge
  EXPECT_EQ(At(200, 299), kRed);   // top row
  EXPECT_EQ(At(97, 250), kBlack);  // left of it
  EXPECT_EQ(At(200, 301), kBlack);  // above it
  EXPECT_EQ(At(100, 200), kBlack);  // the square corner is cut off by the radius
  EXPECT_EQ(At(103, 203), kBlack);  // still outside the arc (the arc passes ~105.9, 205.9)
  EXPECT_EQ(At(109, 209), kRed);   // inside the arc
  // Along the arc the edge pixels are partly covered, not a hard step.
  int partial = 0;
  for (int y = 200; y < 214; ++y) {
    for (int x = 100; x < 114; ++x) {
      int r = At(static_cast<float>(x), static_cast<float>(y)).r;
      partial += r > 20 && r < 235;
    }
  }
  EXPECT_GE(partial, 8);
}

TEST_F(CanvasPixelTest, EdgesBetweenPixelsAreBlendedNotStepped) {
  // The left edge at x = 100.5 cuts pixel column 100 in half.
  Image* img = Place("Half", {100.5f, 200, 100, 100})->AddComponent<Image>();
  img->SetColor({1, 1, 1, 1});
  Frames(1);
  EXPECT_NEAR(At(100, 250).r, 128, 40);
  EXPECT_EQ(At(102, 250), (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(At(98, 250), kBlack);
}

TEST_F(CanvasPixelTest, GradientBorderFillAndGroupAlphaShowUp) {
  Image* grad = Place("Gradient", {0, 0, 100, 200})->AddComponent<Image>();
  grad->SetGradient({1, 0, 0, 1}, {0, 0, 1, 1}, GradientDirection::Vertical);
  Image* bordered = Place("Bordered", {200, 0, 100, 100})->AddComponent<Image>();
  bordered->SetColor({0, 0, 1, 1});
  bordered->SetBorder(6, {0, 1, 0, 1});
  Image* bar = Place("Bar", {400, 0, 200, 40})->AddComponent<Image>();
  bar->SetType(ImageType::Filled);
  bar->SetFillAmount(0.5f);
  GameObject* faded = Place("Faded", {400, 100, 100, 100});
  faded->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Frames(1);
  Rgba top = At(50, 198), bottom = At(50, 1), middle = At(50, 100);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(top.b, 15);
  EXPECT_GT(bottom.b, 240);
  EXPECT_LT(bottom.r, 15);
  EXPECT_NEAR(middle.r, 128, 6);
  EXPECT_NEAR(middle.b, 128, 6);
  EXPECT_EQ(At(202, 50), kGreen);  // inside the 6-unit border
  EXPECT_EQ(At(250, 50), kBlue);   // the fill
  EXPECT_EQ(At(450, 20), (Rgba{255, 255, 255, 255}));  // filled half of the bar
  EXPECT_EQ(At(550, 20), kBlack);                      // empty half
  EXPECT_NEAR(At(450, 150).r, 128, 2);                 // half-transparent red over black
}

TEST_F(CanvasPixelTest, SlicedSpriteKeepsItsCornersAtNativeSize) {
  auto sprite = SpriteLoader::Load(TestData("slice12.png"));
  ASSERT_TRUE(sprite);
  sprite->SetBorder({4, 4, 4, 4});
  Image* img = Place("Panel", {100, 100, 120, 60})->AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetType(ImageType::Sliced);
  Frames(1);
  EXPECT_EQ(At(101, 101), kRed);    // corner
  EXPECT_EQ(At(218, 158), kRed);    // opposite corner
  EXPECT_EQ(At(160, 101), kGreen);  // bottom edge, stretched along x
  EXPECT_EQ(At(101, 130), kGreen);  // left edge
  EXPECT_EQ(At(160, 130), kBlue);   // centre
  EXPECT_EQ(At(110, 130), kBlue);   // the centre begins right after the 4-unit border
}

TEST_F(CanvasPixelTest, SpriteTintRotationAndNativeSize) {
  auto sprite = SpriteLoader::Load(TestData("halves.png"));  // 4x2: red left, blue right
  ASSERT_TRUE(sprite);
  GameObject* node = Place("Flag", {300, 300, 10, 10});
  Image* img = node->AddComponent<Image>();
  img->SetSprite(sprite);
  img->SetNativeSize();
  EXPECT_EQ(node->Rect().SizeDelta(), (Vec2{4, 2}));
  node->Rect().SetSizeDelta({200, 100});
  img->SetColor({1, 1, 1, 0.5f});
  Frames(1);
  EXPECT_NEAR(At(320, 350).r, 128, 2);
  EXPECT_NEAR(At(480, 350).b, 128, 2);

  img->SetColor(Color::White());
  node->Rect().SetPivot({0.5f, 0.5f});
  node->Rect().SetAnchoredPosition({360, 640});
  node->Rect().SetLocalRotation(90);  // the red half now points down
  Frames(1);
  EXPECT_EQ(At(360, 580), kRed);
  EXPECT_EQ(At(360, 700), kBlue);
  EXPECT_EQ(At(300, 640), kBlack);  // was inside before the turn
}

TEST_F(CanvasPixelTest, RawImageUvRectTilesAndScrolls) {
  RawImage* raw = Place("Strip", {0, 600, 400, 40})->AddComponent<RawImage>();
  raw->SetTexturePath(TestData("halves.png"));
  ASSERT_TRUE(raw->GetTexture());
  raw->SetUvRect({0, 0, 2, 1});  // two repeats: red, blue, red, blue
  Frames(1);
  EXPECT_EQ(At(50, 620), kRed);
  EXPECT_EQ(At(150, 620), kBlue);
  EXPECT_EQ(At(250, 620), kRed);
  EXPECT_EQ(At(350, 620), kBlue);
  raw->SetUvRect({0.5f, 0, 2, 1});  // scrolled by a quarter of the strip
  Frames(1);
  EXPECT_EQ(At(50, 620), kBlue);
  EXPECT_EQ(At(150, 620), kRed);
}

TEST_F(CanvasPixelTest, DebugOutlinesFrameEveryNode) {
  Place("Empty", {100, 100, 50, 50});
  Frames(1);
  EXPECT_EQ(At(100, 120), kBlack);
  Screen::SetDebugOutlines(true);
  Frames(1);
  EXPECT_NE(At(100, 120), kBlack);
  EXPECT_EQ(At(120, 120), kBlack);  // only the outline, not the inside
}

TEST_F(CanvasPixelTest, LetterboxBarsStayOutsideTheCanvas) {
  ScreenOptions o;
  o.width = 1000;
  o.height = 1000;
  o.bars = Color::FromRgb(0x102030);
  OpenScreen(o);
  GameObject* full = GameObject::Create("Full", canvas);
  full->Rect().SetStretch({-100, 0}, {100, 0});  // wider than the canvas
  full->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  Frames(1);
  EXPECT_EQ(ToRgba(Screen::ReadPixel(100, 500)), (Rgba{16, 32, 48, 255}));  // left bar
  EXPECT_EQ(ToRgba(Screen::ReadPixel(900, 500)), (Rgba{16, 32, 48, 255}));  // right bar
  EXPECT_EQ(ToRgba(Screen::ReadPixel(500, 500)), kRed);
  EXPECT_EQ(ToRgba(Screen::ReadPixel(220, 500)), kRed);  // the canvas starts at x = 218
}

}  // namespace
}  // namespace iqtest

namespace iqtest {
namespace {

TEST_F(CanvasPixelTest, RotatedShapesAreDrawnAsGeometry) {
  GameObject* bar = MakeNode("Bar", canvas, {200, 20});
  bar->AddComponent<Image>()->SetColor({1, 0, 0, 1});
  bar->Rect().SetLocalRotation(90);
  Frames(1);
  EXPECT_EQ(At(360, 730), kRed);
  EXPECT_EQ(At(360, 550), kRed);
  EXPECT_EQ(At(440, 640), kBlack);
  bar->Rect().SetLocalRotation(45);
  Frames(1);
  EXPECT_EQ(At(360 + 50, 640 + 50), kRed);
  EXPECT_EQ(At(360 + 50, 640 - 50), kBlack);
}

TEST_F(CanvasPixelTest, SameShapeIsRasterisedOnceAndReusedAtAnyAlpha) {
  ShapeBaker::Clear();
  GameObject* a = MakeNode("A", canvas, {100, 60}, {-200, 0});
  GameObject* b = MakeNode("B", canvas, {100, 60}, {200, 0});
  for (GameObject* g : {a, b}) {
    Image* img = g->AddComponent<Image>();
    img->SetColor(Color::FromRgb(0x3366ff));
    img->SetCornerRadius(12);
  }
  auto* group = b->AddComponent<CanvasGroup>();
  group->SetAlpha(0.5f);
  Frames(3);
  EXPECT_EQ(ShapeBaker::CacheCount(), 1u);
  EXPECT_EQ(At(160, 640), (Rgba{0x33, 0x66, 0xff, 255}));
  Rgba faded = At(560, 640);
  EXPECT_NEAR(faded.b, 128, 2);
  b->GetComponent<Image>()->SetColor(Color::FromRgb(0xff0000));
  Frames(1);
  EXPECT_EQ(ShapeBaker::CacheCount(), 2u);
}

// Text bitmaps and art drawn at their own size must show every texel on its own pixel: the
// software renderer once resampled such rectangles a row and a column off, smearing text.
TEST_F(CanvasPixelTest, ArtAtItsOwnSizeShowsEveryTexelOnItsPixel) {
  constexpr int kW = 41, kH = 37;  // odd sizes, where a resampling would show
  std::vector<uint8_t> px(kW * kH * 4);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      uint8_t* p = &px[(y * kW + x) * 4];
      p[0] = static_cast<uint8_t>(y * 6), p[1] = static_cast<uint8_t>(x * 6), p[2] = 0, p[3] = 255;
    }
  struct Case {
    const char* name;
    Vec3 scale;
    bool mirrorX, mirrorY;
  };
  for (const Case& c : {Case{"upright", {1, 1, 1}, false, false}, Case{"mirrored", {-1, 1, 1}, true, false},
                        Case{"upside down", {1, -1, 1}, false, true}}) {
    SCOPED_TRACE(c.name);
    GameObject* node = MakeNode("Art", canvas, {kW, kH}, {-100.5f, 200.5f});  // whole pixels at the corners
    RawImage* raw = node->AddComponent<RawImage>();
    raw->SetTexture(Texture::FromRgba(kW, kH, px.data()));
    node->Rect().SetLocalScale(c.scale);
    Frames(1);
    const int left = 360 - 100 - 21, top = 1280 - 640 - 200 - 19;  // the centre pixel is (259, 421)
    int wrong = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        int tx = c.mirrorX ? kW - 1 - x : x, ty = c.mirrorY ? kH - 1 - y : y;
        Rgba got = ToRgba(Screen::ReadPixel(left + x, top + y));
        if (got.r != ty * 6 || got.g != tx * 6) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    Engine::Instance().DestroyImmediate(node);
  }
}

// A shape whose edges fall between pixels covers exactly the pixels inside, as a GPU draws it: no
// half-covered rim on one side, which along the screen's edges would show as a see-through line.
TEST_F(CanvasPixelTest, EdgesOnPixelBoundariesAreHardOnEverySide) {
  Image* card = Place("Card", {100, 200, 200, 100})->AddComponent<Image>();
  card->SetColor({1, 0, 0, 1});
  card->SetCornerRadius(20);
  GameObject* full = GameObject::Create("Full", canvas);
  full->Rect().SetStretch({0, 0}, {0, 0});
  full->AddComponent<Image>()->SetColor({0, 0, 1, 1});
  full->SetSiblingIndex(0);  // under the card
  Frames(1);
  struct Probe {
    const char* where;
    float x, y;
    Rgba want;
  };
  for (const Probe& p : {Probe{"left of the card", 99, 250, kBlue}, Probe{"its first column", 100, 250, kRed},
                         Probe{"its last column", 299, 250, kRed}, Probe{"right of it", 300, 250, kBlue},
                         Probe{"below it", 200, 199, kBlue}, Probe{"its bottom row", 200, 200, kRed},
                         Probe{"its top row", 200, 299, kRed}, Probe{"above it", 200, 300, kBlue},
                         Probe{"the screen's left column", 0, 640, kBlue}, Probe{"its right column", 719, 640, kBlue},
                         Probe{"its bottom row", 360, 0, kBlue}, Probe{"its top row", 360, 1279, kBlue}}) {
    EXPECT_EQ(At(p.x, p.y), p.want) << p.where;
  }
}

// On a smaller screen the corner radius shrinks with everything else.
TEST_F(CanvasPixelTest, CornerRadiusScalesWithTheScreen) {
  ScreenOptions half;
  half.width = 360;  // half the reference size
  half.height = 640;
  OpenScreen(half);
  Image* img = Place("Card", {100, 200, 200, 100})->AddComponent<Image>();
  img->SetColor({1, 0, 0, 1});
  img->SetCornerRadius(40);
  Frames(1);
  // 35 units from the corner circle's centre (140, 240): inside a radius of 40, but outside the
  // radius twice as large that an unscaled radius would draw.
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({115.5f, 215.5f})), kRed);
  EXPECT_EQ(ToRgba(Screen::ReadCanvasPixel({104, 204})), kBlack);
}

}  // namespace
}  // namespace iqtest
