// What a text costs: laying out and rasterising a 40-character Chinese paragraph that is not in
// the cache (a text that just changed), and the cached lookup every later frame pays.
// Fonts are the system's (fonts-wqy-microhei); faces stay open between iterations, as in a game.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/TextEngine.h"

namespace {

using platform::Color;
using platform::TextEngine;
using platform::TextStyle;

// 40 characters, punctuation included.
const std::string Paragraph = "守株待兔，比喻死守狭隘经验，不知变通。画蛇添足，比喻做了多余的事，反而不恰当啊。";

TextStyle Plain() {
  TextStyle style;
  style.fontSize = 28;
  style.color = Color::FromRgb(0x3a2a10);
  style.alignment = platform::TextAnchor::MiddleCenter;
  return style;
}

TextStyle WithEffects() {
  TextStyle style = Plain();
  style.color = Color::White();
  style.outline = {true, Color::FromRgb(0x803000), 2};
  style.shadow = {true, {0, 0, 0, 0.5f}, {2, -2}};
  return style;
}

void Uncached(benchmark::State& state, const TextStyle& style, float scale) {
  TextEngine engine;
  engine.Rasterize(Paragraph, style, {400, 200}, scale);  // opens the faces
  for (auto _ : state) {
    engine.ClearCache();
    benchmark::DoNotOptimize(engine.Rasterize(Paragraph, style, {400, 200}, scale));
  }
}

void BM_LayoutOnlyUncached(benchmark::State& state) {
  TextEngine engine;
  engine.Layout(Paragraph, Plain(), {400, 200});
  for (auto _ : state) {
    engine.ClearCache();
    benchmark::DoNotOptimize(engine.Layout(Paragraph, Plain(), {400, 200}));
  }
}
BENCHMARK(BM_LayoutOnlyUncached)->Unit(benchmark::kMicrosecond);

void BM_LayoutRasterUncached(benchmark::State& state) { Uncached(state, Plain(), 1); }
BENCHMARK(BM_LayoutRasterUncached)->Unit(benchmark::kMicrosecond);

void BM_LayoutRasterUncachedScale2(benchmark::State& state) { Uncached(state, Plain(), 2); }
BENCHMARK(BM_LayoutRasterUncachedScale2)->Unit(benchmark::kMicrosecond);

void BM_LayoutRasterUncachedEffects(benchmark::State& state) { Uncached(state, WithEffects(), 1); }
BENCHMARK(BM_LayoutRasterUncachedEffects)->Unit(benchmark::kMicrosecond);

void BM_LayoutRasterUncachedEffectsScale2(benchmark::State& state) { Uncached(state, WithEffects(), 2); }
BENCHMARK(BM_LayoutRasterUncachedEffectsScale2)->Unit(benchmark::kMicrosecond);

void BM_CachedLookup(benchmark::State& state) {
  TextEngine engine;
  const TextStyle style = WithEffects();
  engine.Rasterize(Paragraph, style, {400, 200});
  for (auto _ : state) benchmark::DoNotOptimize(engine.Rasterize(Paragraph, style, {400, 200}));
  state.counters["rasterisations"] = static_cast<double>(engine.Rasterizations());
}
BENCHMARK(BM_CachedLookup);

}  // namespace

BENCHMARK_MAIN();
