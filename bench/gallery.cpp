// Frame cost of the control gallery (assets/UI/Gallery.json, real fonts and SVG art) on the
// headless software canvas at 720x1280: a whole engine frame (update, layout, render) when the
// gallery rests and when its celebration runs, and the parts alone — layout, a full drawing, and
// the signature a resting frame computes to learn that it need not draw.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/EngineServices.h"
#include "platform/GameObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/LayoutController.h"
#include "platform/ui/Templates.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;

namespace {

struct Gallery {
  ParticleSystem* sparks = nullptr;
  Animation* pulse = nullptr;
};

// Opens the gallery and runs it until its opening motion is over and frames are skipped.
Gallery OpenGallery(benchmark::State& state) {
  Engine::ResetForTests();
  ScreenOptions o;
  o.mode = ScreenMode::Headless;
  Screen::Open(o);
  InstallAssetResolvers();
  Templates::ClearCache();
  Theme::Load();
  GameObject* root = Templates::Instantiate("UI/Gallery");
  if (!root) {
    state.SkipWithError("UI/Gallery did not build");
    return {};
  }
  Engine::Instance().RunFrames(200, 0.025f);  // 5 s: the burst and the pulse are over
  Gallery g;
  if (GameObject* s = root->FindDeep("Sparks")) g.sparks = s->GetComponent<ParticleSystem>();
  if (GameObject* b = root->FindDeep("StartButton")) g.pulse = b->GetComponent<Animation>();
  if (!g.sparks || !g.pulse) state.SkipWithError("the gallery lost its Sparks or StartButton");
  return g;
}

void Close() {
  Screen::Close();
  Templates::ClearCache();
  Theme::Clear();
}

void Report(benchmark::State& state, ScreenFrameCounts before) {
  const ScreenFrameCounts after = Screen::FrameCounts();
  state.counters["drawn"] = static_cast<double>(after.drawn - before.drawn);
  state.counters["skipped"] = static_cast<double>(after.skipped - before.skipped);
  state.counters["graphics"] = static_cast<double>(UIRenderer::LastDrawnCount());
}

// Nothing moves: the frame updates, lays out, finds the picture unchanged and draws nothing.
void BM_GalleryFrameIdle(benchmark::State& state) {
  OpenGallery(state);
  const ScreenFrameCounts before = Screen::FrameCounts();
  for (auto _ : state) Engine::Instance().Tick(0.025f);
  Report(state, before);
  Close();
}
BENCHMARK(BM_GalleryFrameIdle)->Unit(benchmark::kMillisecond);

// The celebration runs all the time (the burst and the pulse restart as they end): every frame
// draws the whole screen.
void BM_GalleryFrameAnimating(benchmark::State& state) {
  Gallery g = OpenGallery(state);
  if (!g.sparks) return;
  const ScreenFrameCounts before = Screen::FrameCounts();
  for (auto _ : state) {
    if (!g.sparks->IsPlaying()) g.sparks->Play();
    if (!g.pulse->IsPlaying()) g.pulse->Play("Pulse");
    Engine::Instance().Tick(0.025f);
  }
  Report(state, before);
  Close();
}
BENCHMARK(BM_GalleryFrameAnimating)->Unit(benchmark::kMillisecond);

// The layout phase alone: rectangles, then the layout groups and fitters.
void BM_GalleryLayout(benchmark::State& state) {
  OpenGallery(state);
  for (auto _ : state) {
    UILayout::ResolveAll();
    LayoutController::ApplyAll();
  }
  Close();
}
BENCHMARK(BM_GalleryLayout)->Unit(benchmark::kMicrosecond);

// A full software drawing of the gallery, as a changed frame or a screenshot pays.
void BM_GalleryRender(benchmark::State& state) {
  OpenGallery(state);
  for (auto _ : state) Screen::RenderNow();
  Close();
}
BENCHMARK(BM_GalleryRender)->Unit(benchmark::kMillisecond);

// What a resting frame pays to know it rests: the draw list and every graphic's signature.
void BM_GallerySignature(benchmark::State& state) {
  OpenGallery(state);
  for (auto _ : state) benchmark::DoNotOptimize(UIRenderer::Signature());
  Close();
}
BENCHMARK(BM_GallerySignature)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
