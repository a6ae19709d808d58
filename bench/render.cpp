// Frame cost of a busy UI screen on the headless software canvas: 500 nodes of shapes and
// sprites (50 cards of 10 nodes each) at 720x1280 — layout and drawing, as one engine frame when
// nothing changes (the frame is not drawn) and when one bar moves (the whole screen is drawn),
// and each part alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;

namespace {

// A w x h sprite of one colour with a lighter 1-pixel frame (what the art's pixels are does not
// change the cost, only how many are covered).
std::shared_ptr<Sprite> MakeSprite(int w, int h, SpriteBorder border) {
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = frame ? 255 : 200, p[1] = frame ? 240 : 120, p[2] = 40, p[3] = (x + y) % 7 == 0 ? 0 : 255;
    }
  return Sprite::Whole(Texture::FromRgba(w, h, px.data()), "bench", border);
}

GameObject* Node(const char* name, GameObject* parent, Vec2 size, Vec2 pos) {
  GameObject* g = GameObject::Create(name, parent);
  g->Rect().SetSizeDelta(size);
  g->Rect().SetAnchoredPosition(pos);
  return g;
}

Image* Shape(GameObject* g, Color c, float radius) {
  Image* img = g->AddComponent<Image>();
  img->SetColor(c);
  img->SetCornerRadius(radius);
  return img;
}

Image* movingBar = nullptr;

// 50 cards, 5 across and 10 down; each a bordered gradient card with nine children.
void BuildScreen() {
  Engine::ResetForTests();
  ScreenOptions o;
  o.mode = ScreenMode::Headless;
  Screen::Open(o);
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  auto star = MakeSprite(64, 64, {});
  auto panel = MakeSprite(40, 20, {8, 6, 8, 6});
  for (int i = 0; i < 50; ++i) {
    float x = -288 + static_cast<float>(i % 5) * 144, y = 560 - static_cast<float>(i / 5) * 124;
    GameObject* card = Node("Card", canvas, {136, 116}, {x, y});
    Image* bg = Shape(card, Color::White(), 16);
    bg->SetGradient(Color::FromRgb(0xffe9a8), Color::FromRgb(0xffb347), GradientDirection::Vertical);
    bg->SetBorder(3, Color::FromRgb(0x8a4b08));
    Node("Icon", card, {40, 40}, {-36, 22})->AddComponent<Image>()->SetSprite(star);
    Image* badge = Node("Badge", card, {60, 28}, {28, 30})->AddComponent<Image>();
    badge->SetSprite(panel);
    badge->SetType(ImageType::Sliced);
    Shape(Node("Title", card, {110, 14}, {0, -8}), Color::FromRgb(0x5a3a10), 4);
    Shape(Node("Line", card, {90, 8}, {-10, -26}), Color::FromRgb(0x7a5a30), 4);
    Image* track = Shape(Node("Track", card, {110, 12}, {0, -44}), Color::FromRgb(0x40301a), 6);
    (void)track;
    Image* bar = Shape(Node("Bar", card, {110, 12}, {0, -44}), Color::FromRgb(0x4cd964), 6);
    bar->SetType(ImageType::Filled);
    bar->SetFillAmount(0.1f + 0.018f * static_cast<float>(i));
    if (i == 0) movingBar = bar;
    ShapeStyle circle;
    circle.kind = ShapeKind::Ellipse;
    Node("Dot", card, {16, 16}, {54, -8})->AddComponent<Image>()->SetShape(circle);
    ShapeStyle ring = circle;
    ring.fill = Color::Clear();
    ring.borderWidth = 2;
    ring.borderColor = Color::FromRgb(0xffffff);
    Node("Ring", card, {22, 22}, {54, 30})->AddComponent<Image>()->SetShape(ring);
    Shape(Node("Shine", card, {120, 30}, {0, 40}), Color{1, 1, 1, 0.25f}, 12);
  }
  Engine::Instance().RunFrames(2, 0.025f);  // warm caches: textures uploaded, tessellations made
}

void Report(benchmark::State& state, ScreenFrameCounts before) {
  const ScreenFrameCounts after = Screen::FrameCounts();
  state.counters["drawn"] = static_cast<double>(after.drawn - before.drawn);
  state.counters["skipped"] = static_cast<double>(after.skipped - before.skipped);
  state.counters["drawCalls"] = UIRenderer::LastStats().drawCalls;
  state.counters["triangles"] = UIRenderer::LastStats().triangles;
  state.counters["graphics"] = static_cast<double>(UIRenderer::LastDrawnCount());
}

// Nothing changes: update, layout and the signature that finds the picture unchanged.
void BM_FrameIdle(benchmark::State& state) {
  BuildScreen();
  const ScreenFrameCounts before = Screen::FrameCounts();
  for (auto _ : state) Engine::Instance().Tick(0.025f);
  Report(state, before);
  Screen::Close();
}
BENCHMARK(BM_FrameIdle)->Unit(benchmark::kMillisecond);

// One bar fills a little more each frame: the whole screen is drawn every frame.
void BM_FrameChanging(benchmark::State& state) {
  BuildScreen();
  const ScreenFrameCounts before = Screen::FrameCounts();
  int step = 0;
  for (auto _ : state) {
    movingBar->SetFillAmount(static_cast<float>(++step % 100) / 100);
    Engine::Instance().Tick(0.025f);
  }
  Report(state, before);
  Screen::Close();
}
BENCHMARK(BM_FrameChanging)->Unit(benchmark::kMillisecond);

void BM_LayoutOnly(benchmark::State& state) {
  BuildScreen();
  for (auto _ : state) UILayout::ResolveAll();
  Screen::Close();
}
BENCHMARK(BM_LayoutOnly)->Unit(benchmark::kMicrosecond);

void BM_RenderOnly(benchmark::State& state) {
  BuildScreen();
  for (auto _ : state) Screen::RenderNow();
  Screen::Close();
}
BENCHMARK(BM_RenderOnly)->Unit(benchmark::kMillisecond);

// The same screen with nothing but the background: the fixed cost of clearing 720x1280 pixels.
void BM_EmptyFrame(benchmark::State& state) {
  Engine::ResetForTests();
  ScreenOptions o;
  o.mode = ScreenMode::Headless;
  Screen::Open(o);
  for (auto _ : state) Screen::RenderNow();
  Screen::Close();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
