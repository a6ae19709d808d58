// What the animation systems cost per frame: particle simulation and quad building, running
// tweens, and clips sampled onto nodes. Headless engine frames of 1/40 s.

#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animation.h"
#include "platform/anim/ParticleRenderer.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/Tween.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 40;

// A system kept at `count` live particles: a burst fills it, long lives keep it full.
ParticleSystem* FullSystem(int count) {
  ParticleSettings s;
  s.maxParticles = count;
  // One burst at time 0 emits the whole count. With the rate at 0 nothing is added later, so the
  // number of particles is the benchmark's argument.
  s.bursts = {{0, count}};
  s.rateOverTime = 0;
  s.startLifetime = {1000, 1000};
  s.spread = 360;
  s.startSpeed = {10, 50};
  s.gravity = {0, -10};
  s.rotationSpeed = {-90, 90};
  s.sizeOverLife = AnimationCurve::Linear(0, 1, 1000, 0);
  s.colorOverLife = Gradient::TwoColors(Color::White(), Color::Clear());
  // A fixed seed gives each run the same particles, so timings can be compared.
  s.seed = 1;
  auto* ps = GameObject::Create("Fx")->AddComponent<ParticleSystem>(s);
  // The first tick fires the burst here, outside the measured loop.
  Engine::Instance().Tick(kDt);
  return ps;
}

void BM_ParticleFrame(benchmark::State& state) {
  // The engine is shared by the whole process; without the reset, objects left by an earlier
  // benchmark would be ticked and timed here too.
  Engine::ResetForTests();
  FullSystem(static_cast<int>(state.range(0)));
  for (auto _ : state) Engine::Instance().Tick(kDt);
  // Counting particles rather than frames makes the rates for 100 and 1000 comparable: 50
  // iterations at 1000 are 50000 items.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::ResetForTests();
}
BENCHMARK(BM_ParticleFrame)->Arg(100)->Arg(1000);

void BM_ParticleQuads(benchmark::State& state) {
  Engine::ResetForTests();
  ParticleSystem* ps = FullSystem(static_cast<int>(state.range(0)));
  // No tick runs in this loop, so the quads are built from the same particle state each time.
  // DoNotOptimize keeps the unused result from being optimized away.
  for (auto _ : state) benchmark::DoNotOptimize(ParticleRenderer::BuildQuads(*ps, {100, 100}, Color::White()));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::ResetForTests();
}
BENCHMARK(BM_ParticleQuads)->Arg(100)->Arg(1000);

void BM_TweenFrame(benchmark::State& state) {
  Engine::ResetForTests();
  for (int i = 0; i < state.range(0); ++i) {
    auto* node = GameObject::Create("Coin");
    // 1e6 seconds are 40 million frames of 1/40 s, so the tweens are still moving however long the
    // measurement runs.
    Tween::Move(node, {0, 500}, 1e6f).SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) Engine::Instance().Tick(kDt);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::ResetForTests();
}
BENCHMARK(BM_TweenFrame)->Arg(100)->Arg(1000);

void BM_AnimationFrame(benchmark::State& state) {
  Engine::ResetForTests();
  AnimationClip clip("Idle", WrapMode::Loop);
  clip.AddCurve(AnimProperty::ScaleX, AnimationCurve::Eased(0, 1, 0.5f, 1.1f, Ease::InOutSine));
  clip.AddCurve(AnimProperty::ScaleY, AnimationCurve::Eased(0, 1, 0.5f, 1.1f, Ease::InOutSine));
  // The curves span 0.5 s, which is 20 frames; the looping clip keeps them sampled after that.
  clip.AddCurve(AnimProperty::Rotation, AnimationCurve::Linear(0, -5, 0.5f, 5));
  for (int i = 0; i < state.range(0); ++i) {
    auto* anim = GameObject::Create("Icon")->AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play("Idle");
  }
  for (auto _ : state) Engine::Instance().Tick(kDt);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Engine::ResetForTests();
}
BENCHMARK(BM_AnimationFrame)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
