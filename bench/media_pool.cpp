// What pooling saves: a sound player or an effect taken from the pool and given back, against
// building the same object anew from its template each time (and destroying it), on the shipped
// assets, silent sound output, headless engine. The effect runs include one engine frame each
// (an empty scene but for the effect), as effects come and go between frames in the game.

#include <benchmark/benchmark.h>

#include "core/SingletonRegistry.h"
#include "media/GL_Audio.h"
#include "media/GL_AudioPlayback.h"
#include "media/GL_LoadAssetMgr.h"
#include "media/GL_ResourcePool.h"
#include "media/Gl_EffectManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioDevice.h"

using namespace platform;

namespace {

constexpr float kDt = 1.0f / 40;

void Fresh() {
  Engine::ResetForTests();
  SingletonRegistry::ResetAllForTests();
  AudioDevice::Init(true);
  GL_LoadAssetMgr::instance().Init();
}

void BM_PooledSoundPlayer(benchmark::State& state) {
  Fresh();
  GL_ResourcePool& pool = GL_ResourcePool::instance();
  for (auto _ : state) {
    GL_Audio* audio = pool.TakeObject<GL_Audio>(2, EResourceType::Audio);
    audio->Resource_Destory();
  }
}
BENCHMARK(BM_PooledSoundPlayer);

void BM_FreshSoundPlayer(benchmark::State& state) {
  Fresh();
  GL_Audio* prototype = GL_LoadAssetMgr::instance().Load<GL_Audio>("Prefab/AudioPrefab");
  for (auto _ : state) {
    GameObject* copy = GameObject::Instantiate(*prototype->GetGameObject());
    Engine::Instance().DestroyImmediate(copy);
  }
}
BENCHMARK(BM_FreshSoundPlayer);

void BM_PooledEffect(benchmark::State& state) {
  Fresh();
  Gl_EffectManager& effects = Gl_EffectManager::instance();
  for (auto _ : state) {
    GL_Effect* effect = effects.PlayEffect(2, Vec2{360, 640}, 0);
    effects.RemoveEffect(effect);
    Engine::Instance().Tick(kDt);
  }
}
BENCHMARK(BM_PooledEffect);

void BM_FreshEffect(benchmark::State& state) {
  Fresh();
  GL_Effect* prototype = Gl_EffectManager::instance().GetEffectTemplate(2);
  for (auto _ : state) {
    GameObject* copy = GameObject::Instantiate(*prototype->GetGameObject());
    Engine::Instance().DestroyImmediate(copy);
    Engine::Instance().Tick(kDt);
  }
}
BENCHMARK(BM_FreshEffect);

// One frame of the effect manager with `n` looping glows running.
void BM_EffectPass(benchmark::State& state) {
  Fresh();
  Gl_EffectManager& effects = Gl_EffectManager::instance();
  for (int i = 0; i < state.range(0); ++i) effects.PlayEffect(3, Vec2{float(40 * i), 640}, 0);
  for (auto _ : state) effects.DoUpdate(kDt);
}
BENCHMARK(BM_EffectPass)->Arg(1)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
